/*
 * Decides whether the print dialog can run in a GTK window, and runs it there. It first looks for
 * a named X11 or Wayland display in the environment, and only then loads the window module's table
 * from the run-time module folder. It then asks the module to open the display and hands the
 * dialog to the module's run entry.
 */
#include "host/window_module_loader.h"

#include <cstdlib>

#include "host/gtk/window_module.h"
#include "platform/plugin/run_time_module.h"

namespace vantorel::host {
namespace {

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  return (x11 && *x11) || (wayland && *wayland);
}

const gtk::WindowModule* LoadWindowModule(std::string* error) {
  return pf::LoadRunTimeTable<gtk::WindowModule>(pf::RunTimeModuleFolder() / gtk::kWindowModuleFile,
                                                 gtk::kWindowModuleEntry, gtk::kWindowModuleVersion, error);
}

}  // namespace

DialogOutcome RunInWindowWhenDisplayed(const gtk::GtkDialogOptions& options, PaneHost& host,
                                       pf::PrintSession& session, std::ostream& out, std::string* error) {
  if (!DisplayNamed()) return DialogOutcome::kNoWindow;
  const gtk::WindowModule* module = LoadWindowModule(error);
  if (!module) return DialogOutcome::kFailed;
  if (!module->open_display()) return DialogOutcome::kNoWindow;
  return module->run(options, host, session, out, error);
}

}  // namespace vantorel::host
