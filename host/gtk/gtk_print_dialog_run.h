#pragma once
// print-dialog with a window: the GTK print dialog for a person, played by a GUI script, or
// pictured into PNG files.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/pane_host.h"
#include "host/print_dialog.h"

namespace vantorel::host::gtk {

struct GtkDialogOptions {
  WindowRun run;  // the family, loading the panes and a chosen printer's panes
  std::optional<std::filesystem::path> gui_script;  // "-" reads standard input
  std::optional<std::filesystem::path> screenshot_folder;
  bool ppd_file = false;  // the printer is a PPD file: no other printer to choose
};

// True when a display is there to show windows on: DISPLAY or WAYLAND_DISPLAY is set and GTK
// can open it (it then stays open for the process).
bool OpenDisplay();

// Loads the panes (options.run.load) and shows the dialog with them (Initialize), runs it until Print or Cancel (or plays the
// GUI script, or takes the pictures), and terminates the panes. Writes the dialog's JSON events to
// `out`. Says how the dialog ended; kFailed with *error when the script cannot be read or a
// picture cannot be written.
DialogOutcome RunGtkPrintDialog(const GtkDialogOptions& options, PaneHost& host, pf::PrintSession& session,
                       std::ostream& out, std::string* error);

}  // namespace vantorel::host::gtk
