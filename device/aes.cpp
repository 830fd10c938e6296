/*
 * Encrypts text into zero-padded 16-byte blocks, using either the process's fixed key or the tail
 * of a caller-given key text, and decrypts such blocks into a zero-ended buffer. Every path runs
 * its blocks through RunBlocks, which loads the cipher library only on first use. The encoders
 * zero the output first and leave it all zero after any failure.
 */
#include "device/aes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "device/block_cipher.h"
#include "device/fixed_key.h"
#include "device/wipe.h"
#include "device/zero_ended.h"

namespace device {
namespace {

using RawKey = std::span<const std::uint8_t, FixedKey::kSize>;

// The cipher library, loaded once; without it no credential can be sent, said once on stderr.
const CipherModule* Cipher() {
  // The lambda runs once, on first use, so a load failure is reported once and later calls get the
  // same null.
  static const CipherModule* const cipher = [] {
    std::string error;
    const CipherModule* loaded = LoadCipherModule(&error);
    if (!loaded) std::fprintf(stderr, "credentials: %s\n", error.c_str());
    return loaded;
  }();
  return cipher;
}

// Runs whole blocks (a multiple of 16 bytes) through the cipher; false when the cipher library
// cannot be loaded or fails.
bool RunBlocks(RawKey key, bool encrypt, const std::uint8_t* in, std::size_t length, std::uint8_t* out) {
  const CipherModule* cipher = Cipher();
  return cipher != nullptr && cipher->aes128_ecb(key.data(), encrypt, in, length, out);
}

// Steps shared by both encoders once the arguments are present: clear, then encrypt.
bool EncryptZeroPadded(std::string_view text, std::optional<RawKey> key, std::span<std::uint8_t> out) {
  // The output is cleared first, so bytes past the ciphertext are zero and empty text yields an
  // all-zero buffer without needing a key.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (text.empty()) return true;
  if (!key || out.size() < CiphertextLength(text.size())) return false;
  // Example: 20 bytes of text give whole = 16. The remaining 4 bytes go into a zeroed 16-byte
  // block, for 32 bytes of output, which equals CiphertextLength(20).
  const std::size_t whole = text.size() / kAesBlockSize * kAesBlockSize;
  bool ok = RunBlocks(*key, true, reinterpret_cast<const std::uint8_t*>(text.data()), whole, out.data());
  if (ok && whole < text.size()) {
    std::array<std::uint8_t, kAesBlockSize> last{};
    std::memcpy(last.data(), text.data() + whole, text.size() - whole);
    ok = RunBlocks(*key, true, last.data(), last.size(), out.data() + whole);
    // The copy of the plaintext tail is wiped whether encryption succeeded or not.
    Wipe(last.data(), last.size());
  }
  if (!ok) std::fill(out.begin(), out.end(), std::uint8_t{0});  // never half a ciphertext
  return ok;
}

}  // namespace

std::size_t CiphertextLength(std::size_t text_length) {
  // Rounds up to whole blocks: 0 gives 0, 16 gives 16, and 17 gives 32.
  return (text_length + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize;
}

bool my_aes_encrypt(const char* text, std::span<std::uint8_t> out) {
  if (text == nullptr) return false;
  return my_aes_encrypt(std::string_view(text), out);
}

bool my_aes_encrypt(std::string_view text, std::span<std::uint8_t> out) {
  text = UpToZero(text);
  // Empty text needs no key, so the fixed key is not loaded for it.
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
  // The key is the last FixedKey::kSize bytes of key_text. A shorter key text leaves no key, so
  // any non-empty text fails.
  if (key_text.size() >= FixedKey::kSize) {
    key.emplace(reinterpret_cast<const std::uint8_t*>(key_text.data() + key_text.size() - FixedKey::kSize),
                FixedKey::kSize);
  }
  return EncryptZeroPadded(text, key, out);
}

bool my_aes_decrypt(std::span<const std::uint8_t> ciphertext, std::span<std::uint8_t> out) {
  // The output needs room for every whole block plus one terminating zero. A trailing partial
  // block in the ciphertext is ignored: 40 bytes give whole = 32, so out needs at least 33 bytes.
  if (out.empty()) return false;
  out[0] = 0;
  const std::size_t whole = ciphertext.size() / kAesBlockSize * kAesBlockSize;
  if (out.size() < whole + 1) return false;
  // Without a whole block, the result is the empty string written at out[0].
  if (whole == 0) return true;
  const std::optional<FixedKey> key = ProcessFixedKey();
  if (!key) return false;
  if (!RunBlocks(key->bytes(), false, ciphertext.data(), whole, out.data())) {
    // A failed decryption leaves no partial plaintext behind.
    Wipe(out.data(), whole);
    return false;
  }
  out[whole] = 0;
  return true;
}

}  // namespace device
