#pragma once
// The print-dialog program: options and the run that drives the panes of one family, and
// submits the document to the CUPS printer when the dialog prints.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class PrintSession;
}

namespace vantorel::host {

class PaneHost;

struct PrintDialogOptions {
  std::optional<std::string> family;  // unset: the family the PPD names, else orvex
  std::vector<std::string> panes;  // empty: every pane built for the family
  std::optional<std::filesystem::path> pde_folder;
  std::optional<std::filesystem::path> ppd;
  std::optional<std::string> printer;                // a CUPS destination; without it and --ppd, the default one
  std::optional<std::filesystem::path> print_file;  // submitted to the printer when the dialog prints
  bool list_printers = false;
  std::optional<std::string> queue;
  std::optional<std::string> device_uri;
  std::optional<std::filesystem::path> settings_in;
  std::optional<std::filesystem::path> settings_out;
  std::optional<std::filesystem::path> prefs_folder;
  std::optional<std::filesystem::path> config;
  std::optional<std::filesystem::path> script;  // user actions to play; "-" reads standard input
  std::optional<std::filesystem::path> gui_script;         // the same actions on the dialog window
  std::optional<std::filesystem::path> screenshot_folder;  // pictures of the dialog window
  bool no_window = false;                                  // the panes without a window, even with a display
  bool help = false;
};

// Accepts "--name value" and "--name=value". false with *error for an unknown option or a
// missing value.
bool ParsePrintDialogOptions(const std::vector<std::string>& arguments, PrintDialogOptions* options,
                             std::string* error);
// `panes`: the panes found in the pde folder (FoundPaneNames).
std::string PrintDialogUsage(const std::vector<std::string>& panes);

// Exit statuses of print-dialog: the dialog printed (or ran without a window), the person
// cancelled it (the settings file is left as it was), or something failed.
inline constexpr int kExitPrinted = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitFailed = 2;

// What came of a dialog: shown in a window, played from a script or run without either.
enum class DialogOutcome {
  kNoWindow,   // no display to show the window on: the run goes on without one
  kFailed,     // the window or the script could not run (*error says why)
  kPrinted,    // Print was pressed (a run without a dialog counts as one)
  kCancelled,  // Cancel was pressed: the settings file is left as it was and nothing prints
  kLeftOpen,   // a script ended with neither
};

// Loads the panes, runs Prologue, Initialize (each pane in a parent user pane of its own, as in
// a dialog), a reading and a writing Sync (or, with a script, plays it in a print dialog window:
// host/scripted_print_dialog.h) and Terminate, and writes one JSON line per event to `out`, the
// resulting print settings last. Returns the exit status; a failure is one line on `err`.
// `window`, when given, shows the panes in a dialog window instead (the GTK front end, given by
// main): Initialize, the dialog, Terminate, and says how the dialog ended (kNoWindow when there
// is no display to show it on: the run then goes on without a window). The window may let the person choose another CUPS printer: it then calls `reload`, which puts
// that printer into the session and loads the panes of its family into the host (false with
// *error when it cannot; the host then holds no panes).
struct WindowRun {
  std::string family;
  std::function<bool(std::string* error)> load;  // loads the panes of the dialog into the host
  std::function<bool(const std::string& printer, std::string* family, std::string* error)> reload;
};
using PrintDialogWindowRunner = std::function<DialogOutcome(
    const PrintDialogOptions& options, const WindowRun& run, PaneHost& host, pf::PrintSession& session,
    std::ostream& out, std::string* error)>;
int RunPrintDialog(const PrintDialogOptions& options, std::ostream& out, std::ostream& err,
                   const PrintDialogWindowRunner& window = nullptr);

}  // namespace vantorel::host
