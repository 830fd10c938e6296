#pragma once
// What the pane reads from the printer's PPD.
#include <optional>
#include <string>

#include <cups/ppd.h>

namespace vantorel::jobcontrol {

// True when the PPD marks "Option8" (the orvex devices' hard disk) as "NotInstalled": the
// device then can neither retain nor file jobs.
bool HardDiskNotInstalled(ppd_file_t* ppd);

// The PPD's ModelName as ASCII text; nullopt without one or when it is not ASCII.
std::optional<std::string> PPDModelName(ppd_file_t* ppd);

}  // namespace vantorel::jobcontrol
