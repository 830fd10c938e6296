#include "panes/jobcontrol/folder_list_exchange.h"

#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/folder_list_reply.h"

namespace vantorel::jobcontrol {
namespace {

// One time-out timer per pane deliverable: this module's own.
device::SoapDeliverable& Deliverable() {
  static device::SoapDeliverable deliverable;
  return deliverable;
}

}  // namespace

std::unique_ptr<device::SoapContext> PrepareFolderListExchange(JobControlContext& context) {
  device::SoapPane pane;
  if (context.bundle) {
    if (auto request = context.bundle->ResourcePath(kFolderListRequest, "xml")) pane.requestDocument = *request;
  }
  pane.spoolFileName = kFolderListSpoolFile;
  JobControlContext* owner = &context;
  pane.replyParser = [owner](std::string reply) { return ConvertPList(owner, std::move(reply)); };
  pane.completion = [owner](bool success) { FolderFetchEnded(owner, success); };
  auto exchange = std::make_unique<device::SoapContext>(Deliverable(), std::move(pane));
  device::soapInitialize(*exchange);
  return exchange;
}

}  // namespace vantorel::jobcontrol
