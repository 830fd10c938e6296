/*
 * Prepares the folder list exchange: replies go to ConvertPList and the end to FolderFetchEnded,
 * both holding the context's address, so the context must outlive it.
 */
#include "panes/jobcontrol/folder_list_exchange.h"

#include "device/pane_exchange.h"
#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/folder_list_reply.h"

namespace vantorel::jobcontrol {
namespace {

// One time-out timer per pane deliverable: this module's own.
device::SoapDeliverable& Deliverable() {
  // Made on first use and shared by every exchange this module prepares.
  static device::SoapDeliverable deliverable;
  return deliverable;
}

}  // namespace

std::unique_ptr<device::SoapContext> PrepareFolderListExchange(JobControlContext& context) {
  JobControlContext* owner = &context;
  return device::MakePaneExchange(
      Deliverable(), context.bundle, kFolderListRequest, kFolderListSpoolFile,
      [owner](std::string reply) { return ConvertPList(owner, std::move(reply)); },
      [owner](bool success) { FolderFetchEnded(owner, success); });
}

}  // namespace vantorel::jobcontrol
