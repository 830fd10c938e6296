#pragma once
// The SOAP documents the simulated device answers with.
#include <string>
#include <string_view>

#include "tools/mfp-device/device_scenario.h"

namespace mfpdevice {

enum class Operation {
  ListFiles,         // the Job Control pane's folder list request
  GetSubunitList,    // the Document Control pane's installed unit request
  GetTandemPartner,  // the Tandem Print pane's partner address request
  Unknown,           // no body, or a request the device does not know
};

// The operation a request body asks for: the first operation element found in it.
Operation OperationOfRequest(std::string_view body);
std::string_view OperationName(Operation operation);

// The reply body for the operation as the scenario describes it.
std::string ReplyDocument(Operation operation, const Scenario& scenario);

}  // namespace mfpdevice
