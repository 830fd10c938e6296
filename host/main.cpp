// print-dialog: loads the pane bundles of one printer family and drives them like the print dialog.
#include <iostream>

#include "host/host_paths.h"
#include "host/pane_host.h"
#include "host/print_dialog.h"
#include "host/settings_json.h"
#include "host/window_module_loader.h"

int main(int argc, char** argv) {
  using namespace vantorel::host;
  PrintDialogOptions options;
  std::string error;
  if (!ParsePrintDialogOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::cerr << "print-dialog: " << OneMessageLine(error) << " (see --help)" << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << PrintDialogUsage(FoundPaneNames(options.pde_folder.value_or(DefaultPdeFolder())));
    return 0;
  }
  // With a display, the panes are shown in the GTK print dialog window (loaded only then).
  auto window = [](const PrintDialogOptions& o, const WindowRun& run, PaneHost& host, pf::PrintSession& session,
                   std::ostream& out, std::string* failure) {
    if (o.no_window) return DialogOutcome::kNoWindow;
    return RunInWindowWhenDisplayed({run, o.gui_script, o.screenshot_folder, o.ppd.has_value()}, host, session, out,
                                    failure);
  };
  return RunPrintDialog(options, std::cout, std::cerr, window);
}
