#pragma once
// print-dialog's window: the GTK front end is loaded from its own library the first time a
// display is there to show the dialog on.
#include <iosfwd>
#include <optional>
#include <string>

#include "host/gtk/gtk_print_dialog_run.h"

namespace vantorel::host {

// Runs the dialog in a window when DISPLAY or WAYLAND_DISPLAY is set and GTK can open it;
// kNoWindow when there is no display (nothing is loaded then). A window library that cannot be
// loaded while a display is there is a failure (kFailed with *error).
DialogOutcome RunInWindowWhenDisplayed(const gtk::GtkDialogOptions& options, PaneHost& host,
                                             pf::PrintSession& session, std::ostream& out, std::string* error);

}  // namespace vantorel::host
