/*
 * Builds a pane's exchange context from its bundle resource, spool prefix, parser and completion,
 * leaves it idle, and formats the address line that a failure alert shows.
 */
#include "device/pane_exchange.h"

#include "framework/localized.h"

namespace device {

std::unique_ptr<SoapContext> MakePaneExchange(SoapDeliverable& deliverable, const pf::Bundle* bundle,
                                              const std::string& request_name, std::string spool_file_name,
                                              std::function<bool(std::string reply)> reply_parser,
                                              std::function<void(bool success)> completion) {
  SoapPane pane;
  if (bundle) {
    // Without a bundle or resource, requestDocument stays empty, and ReadRequestDocument turns
    // that into no body.
    if (auto request = bundle->ResourcePath(request_name, "xml")) pane.requestDocument = *request;
  }
  pane.spoolFileName = std::move(spool_file_name);
  pane.replyParser = std::move(reply_parser);
  pane.completion = std::move(completion);
  auto exchange = std::make_unique<SoapContext>(deliverable, std::move(pane));
  // SetState to idle from idle calls no stateChanged listener.
  soapInitialize(*exchange);
  return exchange;
}

std::string AddressTriedText(const SoapDeliverable& deliverable, const pf::Bundle* bundle) {
  if (deliverable.lastAddress.empty()) return {};
  return vantorel::Localized(bundle, "Address tried") + ": " + deliverable.lastAddress;
}

}  // namespace device
