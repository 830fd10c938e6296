#pragma once
// The pane's SOAP exchange with the device, which fetches the folder list for document filing.
#include <memory>

#include "device/soap_exchange.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

inline constexpr char kFolderListRequest[] = "listfiles2";  // .xml in the bundle's resources
inline constexpr char kFolderListSpoolFile[] = "vwxyz";

// A prepared exchange whose reply and end go to the folder dialog of `context`. The context
// owns it; destroying it ends a running fetch.
std::unique_ptr<device::SoapContext> PrepareFolderListExchange(JobControlContext& context);

}  // namespace vantorel::jobcontrol
