#pragma once
// The print-dialog program: options and the run that drives the panes of one family.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::host {

struct PrintDialogOptions {
  std::string family = "orvex";
  std::vector<std::string> panes;  // empty: every pane built for the family
  std::optional<std::filesystem::path> pde_folder;
  std::optional<std::filesystem::path> ppd;
  std::optional<std::string> queue;
  std::optional<std::string> device_uri;
  std::optional<std::filesystem::path> settings_in;
  std::optional<std::filesystem::path> settings_out;
  std::optional<std::filesystem::path> prefs_folder;
  std::optional<std::filesystem::path> config;
  std::optional<std::filesystem::path> script;  // user actions to play; "-" reads standard input
  bool help = false;
};

// Accepts "--name value" and "--name=value". false with *error for an unknown option or a
// missing value.
bool ParsePrintDialogOptions(const std::vector<std::string>& arguments, PrintDialogOptions* options,
                             std::string* error);
std::string PrintDialogUsage();

// Loads the panes, runs Prologue, Initialize, a reading and a writing Sync (or, with a script,
// plays it in a print dialog window: host/scripted_print_dialog.h) and Terminate, and
// writes one JSON line per event to `out`, the resulting print settings last. Returns the exit
// status; a failure is one line on `err`.
int RunPrintDialog(const PrintDialogOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantorel::host
