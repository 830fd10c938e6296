#pragma once
// print-dialog --script: the loaded panes in a print dialog window, one parent user pane each,
// driven by a script of user actions (host/script_player.h) with one JSON event per line, its
// gestures made on the dialog toolkit's model.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "host/pane_host.h"
#include "host/print_dialog.h"

namespace vantorel::host {

// Initialize with one parent user pane per pane (a "load" event each; a pane whose Initialize
// fails is left out), the script's lines, then Terminate while the window still holds the
// panes' controls. Script errors are events, never failures. Returns kPrinted when the script
// pressed Print, kCancelled when it pressed Cancel (a "cancel" event; the lines after it are not
// played, as the dialog has gone), else kLeftOpen.
DialogOutcome PlayPrintDialogScript(std::istream& script, PaneHost& host, std::ostream& out);

// The same from a file, "-" meaning standard input; kFailed with *error when it cannot be read.
DialogOutcome PlayPrintDialogScript(const std::filesystem::path& script, PaneHost& host, std::ostream& out,
                                    std::string* error);

}  // namespace vantorel::host
