#include "certverify/dialog_module.h"

#include <cstdlib>
#include <filesystem>

#include "platform/plugin/run_time_module.h"

namespace certverify {

const DialogModule* OpenDialogDisplay(std::string* error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return nullptr;
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    *error = "cannot find the program's own folder: " + failed.message();
    return nullptr;
  }
  void* entry = pf::LoadRunTimeModule(executable.parent_path().parent_path() / "lib" / kDialogModuleFile,
                                      kDialogModuleEntry, error);
  if (entry == nullptr) return nullptr;
  const DialogModule* module = reinterpret_cast<DialogModuleEntry>(entry)();
  if (module == nullptr || module->version != kDialogModuleVersion) {
    *error = std::string(kDialogModuleFile) + " is of another build";
    return nullptr;
  }
  return module->openDisplay() ? module : nullptr;
}

}  // namespace certverify
