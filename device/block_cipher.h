#pragma once
// The AES block cipher is OpenSSL's, in the library vantorel-cipher.so beside
// libvantorel_platform.so, loaded the first time a credential is encrypted or decrypted: a pane
// that only shows its controls never loads libcrypto, whose start-up costs more than reading the
// printer's PPD.
#include <cstddef>
#include <cstdint>
#include <string>

namespace device {

// The cipher library's table (one exported function returns it).
inline constexpr char kCipherModuleFile[] = "vantorel-cipher.so";
inline constexpr char kCipherModuleEntry[] = "VantorelCipherModule";
inline constexpr int kCipherModuleVersion = 1;

struct CipherModule {
  int version;  // kCipherModuleVersion
  // AES-128-ECB without padding over `length` bytes (a multiple of 16) under the 16-byte key;
  // false, with `out` wiped, when OpenSSL fails.
  bool (*aes128_ecb)(const std::uint8_t* key, bool encrypt, const std::uint8_t* in, std::size_t length,
                     std::uint8_t* out);
};

// The loaded cipher library; nullptr with *error when it cannot be loaded.
const CipherModule* LoadCipherModule(std::string* error);

}  // namespace device
