/*
 * Finds the dialog library relative to the running executable and opens the display through it.
 * The caller gets a table only when a display variable is set, the library loads, and GTK opens
 * the display.
 */
#include "certverify/dialog_module.h"

#include <cstdlib>
#include <filesystem>

#include "platform/plugin/run_time_module.h"

namespace certverify {

const DialogModule* OpenDialogDisplay(std::string* error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // With neither variable set, or both empty, no error is set, because having no display is not a
  // failure.
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return nullptr;
  std::error_code failed;
  // The library path follows the installed tree: /usr/bin/certverify gives
  // /usr/lib/certverify-dialogs.so.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    *error = "cannot find the program's own folder: " + failed.message();
    return nullptr;
  }
  const DialogModule* module =
      pf::LoadRunTimeTable<DialogModule>(executable.parent_path().parent_path() / "lib" / kDialogModuleFile,
                                         kDialogModuleEntry, kDialogModuleVersion, error);
  // A library that loads but cannot open the display gives nullptr, and *error is left as the
  // loader set it.
  return module != nullptr && module->openDisplay() ? module : nullptr;
}

}  // namespace certverify
