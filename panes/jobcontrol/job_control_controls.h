#pragma once
// Building the pane from the nib window: every control moved into the print dialog's user
// pane with its handlers, then labelled in the user's language.
#include <cups/ppd.h>

#include "panes/jobcontrol/job_control_context.h"

namespace vantorel::jobcontrol {

// Finds the pane's controls in the nib window, moves them into `parent` and installs their
// handlers; stops at the first failing step with its status.
pf::OSStatus EmbedPaneControls(JobControlContext& context, pf::WindowRef nib_window, pf::ControlRef parent,
                               ppd_file_t* ppd);

// Localises the titles taken from the nib; keeps the retention switch's title and the user and
// job name defaults.
void LocalisePaneTitles(JobControlContext& context);

}  // namespace vantorel::jobcontrol
