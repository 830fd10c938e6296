#include "device/aes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "device/fixed_key.h"
#include "device/zero_ended.h"

namespace device {
namespace {

using RawKey = std::span<const std::uint8_t, FixedKey::kSize>;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }  // wipes the key schedule
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// AES-128-ECB without padding: byte for byte the block cipher applied to each block.
CipherContext MakeContext(RawKey key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return nullptr;
  }
  return context;
}

// Runs whole blocks through the cipher; the length is a multiple of 16.
bool RunBlocks(EVP_CIPHER_CTX* context, const std::uint8_t* in, std::size_t length, std::uint8_t* out) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;  // EVP takes int lengths
  while (length > 0) {
    const int chunk = static_cast<int>(std::min(length, kChunk));
    int written = 0;
    if (EVP_CipherUpdate(context, out, &written, in, chunk) != 1 || written != chunk) return false;
    in += chunk;
    out += chunk;
    length -= static_cast<std::size_t>(chunk);
  }
  return true;
}

// Steps shared by both encoders once the arguments are present: clear, then encrypt.
bool EncryptZeroPadded(std::string_view text, std::optional<RawKey> key, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (text.empty()) return true;
  if (!key || out.size() < CiphertextLength(text.size())) return false;
  CipherContext context = MakeContext(*key, true);
  if (!context) return false;

  const std::size_t whole = text.size() / kAesBlockSize * kAesBlockSize;
  bool ok = RunBlocks(context.get(), reinterpret_cast<const std::uint8_t*>(text.data()), whole, out.data());
  if (ok && whole < text.size()) {
    std::array<std::uint8_t, kAesBlockSize> last{};
    std::memcpy(last.data(), text.data() + whole, text.size() - whole);
    ok = RunBlocks(context.get(), last.data(), last.size(), out.data() + whole);
    OPENSSL_cleanse(last.data(), last.size());
  }
  if (!ok) std::fill(out.begin(), out.end(), std::uint8_t{0});  // never half a ciphertext
  return ok;
}

}  // namespace

std::size_t CiphertextLength(std::size_t text_length) {
  return (text_length + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize;
}

bool my_aes_encrypt(const char* text, std::span<std::uint8_t> out) {
  if (text == nullptr) return false;
  return my_aes_encrypt(std::string_view(text), out);
}

bool my_aes_encrypt(std::string_view text, std::span<std::uint8_t> out) {
  text = UpToZero(text);
  if (text.empty()) return EncryptZeroPadded(text, std::nullopt, out);
  const std::optional<FixedKey> key = ProcessFixedKey();
  return EncryptZeroPadded(text, key ? std::optional<RawKey>(key->bytes()) : std::nullopt, out);
}

bool my_aes_encrypt2(const char* text, const char* key_text, std::span<std::uint8_t> out) {
  if (text == nullptr || key_text == nullptr) return false;
  return my_aes_encrypt2(std::string_view(text), std::string_view(key_text), out);
}

bool my_aes_encrypt2(std::string_view text, std::string_view key_text, std::span<std::uint8_t> out) {
  text = UpToZero(text);
  key_text = UpToZero(key_text);
  std::optional<RawKey> key;
  if (key_text.size() >= FixedKey::kSize) {
    key.emplace(reinterpret_cast<const std::uint8_t*>(key_text.data() + key_text.size() - FixedKey::kSize),
                FixedKey::kSize);
  }
  return EncryptZeroPadded(text, key, out);
}

bool my_aes_decrypt(std::span<const std::uint8_t> ciphertext, std::span<std::uint8_t> out) {
  if (out.empty()) return false;
  out[0] = 0;
  const std::size_t whole = ciphertext.size() / kAesBlockSize * kAesBlockSize;
  if (out.size() < whole + 1) return false;
  if (whole == 0) return true;
  const std::optional<FixedKey> key = ProcessFixedKey();
  if (!key) return false;
  CipherContext context = MakeContext(key->bytes(), false);
  if (!context || !RunBlocks(context.get(), ciphertext.data(), whole, out.data())) {
    OPENSSL_cleanse(out.data(), whole);
    return false;
  }
  out[whole] = 0;
  return true;
}

}  // namespace device
