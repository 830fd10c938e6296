#pragma once
// The printer's hard disk, as its PPD states it.
#include <cups/ppd.h>

namespace vantorel::jobcontrol {

// True when the PPD marks "Option8" (the orvex devices' hard disk) as "NotInstalled": the
// device then can neither retain nor file jobs.
bool HardDiskNotInstalled(ppd_file_t* ppd);

}  // namespace vantorel::jobcontrol
