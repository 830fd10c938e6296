// The cipher library vantorel-cipher.so: AES-128-ECB through OpenSSL (device/block_cipher.h).
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "device/block_cipher.h"

namespace device {
namespace {

// The deleter for CipherContext, so every return from Aes128Ecb frees the context, the early
// failures included.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }  // wipes the key schedule
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The key is set once and the input is run through in chunks with padding off and no final call,
// so each update must give back exactly as many bytes as it took. With length 2 MiB + 32 that is 1
// MiB, 1 MiB, then 32.
bool Aes128Ecb(const std::uint8_t* key, bool encrypt, const std::uint8_t* in, std::size_t length,
               std::uint8_t* out) {
  const CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return false;
  }
  // Kept so that a failure in any chunk wipes everything written so far, not only the current
  // chunk.
  std::uint8_t* const start = out;
  const std::size_t total = length;
  constexpr std::size_t kChunk = std::size_t{1} << 20;  // EVP takes int lengths
  while (length > 0) {
    const int chunk = static_cast<int>(std::min(length, kChunk));
    int written = 0;
    // With padding off, a written count other than the chunk means the input was not whole blocks,
    // and it counts as failure.
    if (EVP_CipherUpdate(context.get(), out, &written, in, chunk) != 1 || written != chunk) {
      OPENSSL_cleanse(start, total);
      return false;
    }
    in += chunk;
    out += chunk;
    length -= static_cast<std::size_t>(chunk);
  }
  return true;
}

}  // namespace
}  // namespace device

// The exported entry that LoadCipherModule looks up by name. The table is static, so its address
// stays valid while the library is loaded.
extern "C" __attribute__((visibility("default"))) const device::CipherModule* VantorelCipherModule() {
  static constexpr device::CipherModule kModule{device::kCipherModuleVersion, &device::Aes128Ecb};
  return &kModule;
}
