// The entry point of the window module (host/gtk/window_module.h).
#include "host/gtk/window_module.h"

extern "C" __attribute__((visibility("default"))) const vantorel::host::gtk::WindowModule*
VantorelPrintDialogWindowModule() {
  using namespace vantorel::host::gtk;
  static constexpr WindowModule kModule{kWindowModuleVersion, &OpenDisplay, &RunGtkPrintDialog};
  return &kModule;
}
