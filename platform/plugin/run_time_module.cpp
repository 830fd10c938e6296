/*
 * Finds the folder of a loaded object through dladdr, and opens run-time modules once per path.
 * Every handle is kept for the rest of the process in a map guarded by one mutex, so concurrent
 * first uses open a library only once.
 */
#include "platform/plugin/run_time_module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace pf {

std::filesystem::path FolderOfLoadedObject(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return {};
  std::error_code ec;
  const std::filesystem::path object = std::filesystem::weakly_canonical(info.dli_fname, ec);
  // When canonicalisation fails, the parent of the name as the linker gave it is used instead.
  return ec ? std::filesystem::path(info.dli_fname).parent_path() : object.parent_path();
}

void* LoadRunTimeModule(const std::filesystem::path& path, const char* entry_point, std::string* error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, void*> opened;  // never closed, see the header
  const std::lock_guard lock(mutex);
  // operator[] adds an empty slot; a failed open removes it again, so the map holds only open
  // handles.
  void*& handle = opened[path];
  if (handle == nullptr) {
    dlerror();
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* said = dlerror();
      std::string reason = said ? said : "unknown error";
      // The dynamic linker's reason often begins with the file's name already.
      if (reason.starts_with(path.string() + ": ")) reason.erase(0, path.string().size() + 2);
      *error = "cannot load " + path.string() + ": " + reason;
      opened.erase(path);
      return nullptr;
    }
  }
  dlerror();
  void* symbol = dlsym(handle, entry_point);
  // A missing entry point leaves the library open and cached.
  if (symbol == nullptr) {
    *error = path.string() + " has no " + entry_point;
    return nullptr;
  }
  return symbol;
}

}  // namespace pf
