#include "platform/plugin/run_time_module.h"

namespace pf {
namespace {

// Internal, so that its address is always within the platform library itself.
void InThePlatformLibrary() {}

}  // namespace

std::filesystem::path RunTimeModuleFolder() {
  return FolderOfLoadedObject(reinterpret_cast<const void*>(&InThePlatformLibrary));
}

}  // namespace pf
