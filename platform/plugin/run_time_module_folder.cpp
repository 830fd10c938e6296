#include "platform/plugin/run_time_module.h"

namespace pf {

std::filesystem::path RunTimeModuleFolder() {
  // This function's own code is in the platform library.
  return FolderOfLoadedObject(reinterpret_cast<const void*>(&RunTimeModuleFolder));
}

}  // namespace pf
