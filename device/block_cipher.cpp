// Loading the cipher library on first use (device/block_cipher.h).
#include "device/block_cipher.h"

#include "platform/plugin/run_time_module.h"

namespace device {

const CipherModule* LoadCipherModule(std::string* error) {
  return pf::LoadRunTimeTable<CipherModule>(pf::RunTimeModuleFolder() / kCipherModuleFile, kCipherModuleEntry,
                                            kCipherModuleVersion, error);
}

}  // namespace device
