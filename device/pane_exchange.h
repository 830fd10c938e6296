#pragma once
// A pane instance's exchange with the device, made the one way every pane makes it: the request
// document from the pane's bundle, the spool file name, the pane's reply parser and completion,
// on the deliverable's time-out timer, starting idle.
#include <functional>
#include <memory>
#include <string>

#include "device/soap_exchange.h"
#include "platform/bundle/bundle.h"

namespace device {

// `request_name` is the document's name without ".xml" among the bundle's resources; without a
// bundle or such a resource the requests go without a body.
std::unique_ptr<SoapContext> MakePaneExchange(SoapDeliverable& deliverable, const pf::Bundle* bundle,
                                              const std::string& request_name, std::string spool_file_name,
                                              std::function<bool(std::string reply)> reply_parser,
                                              std::function<void(bool success)> completion);

// The line a failure alert adds under its message: "Address tried: 10.0.0.5", the address of
// the deliverable's most recent request, its title localised from the bundle; empty before any.
std::string AddressTriedText(const SoapDeliverable& deliverable, const pf::Bundle* bundle);

}  // namespace device
