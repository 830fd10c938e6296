#pragma once
// Synchronisation between the pane's controls and the print settings' PPD dictionary. The
// printer's back end and the device read these keys, so names, value forms, byte limits and
// encodings are fixed.
#include <ctime>
#include <string>
#include <string_view>

#include "panes/jobcontrol/job_control_context.h"
#include "platform/printing/print_session.h"

namespace vantorel::jobcontrol {

// "vantorel.print.PrintSettings." + name.
std::string SettingsKey(std::string_view name);

inline constexpr char kStandardFolderPath[] = "*standard";  // the device's main folder
inline constexpr char kJobNameItem[] = "com.apple.print.JobInfo.PMJobName";

// Sets the controls from the print settings. The remembered values of locked fields are
// taken instead, once after Initialize.
void ReadSettings(JobControlContext& context, pf::PMPrintSession session, pf::PMTicketRef ticket,
                  const pf::PPDDictionary& ppd);

// Writes the controls into the print settings; `now` dates a new spool-time text.
void WriteSettings(JobControlContext& context, pf::PPDDictionary& ppd, std::time_t now);

}  // namespace vantorel::jobcontrol
