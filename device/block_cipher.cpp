// Loading the cipher library on first use (device/block_cipher.h).
#include "device/block_cipher.h"

#include <string.h>

#include "platform/plugin/run_time_module.h"

namespace device {

const CipherModule* LoadCipherModule(std::string* error) {
  return pf::LoadRunTimeTable<CipherModule>(pf::RunTimeModuleFolder() / kCipherModuleFile, kCipherModuleEntry,
                                            kCipherModuleVersion, error);
}

void Wipe(void* bytes, std::size_t length) { explicit_bzero(bytes, length); }

}  // namespace device
