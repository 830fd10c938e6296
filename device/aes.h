#pragma once
// AES-128 in ECB mode over zero-padded text: each 16-byte block on its own, the text's
// bytes followed by zero bytes up to the next multiple of 16 (none when the length already
// is one; the empty text gives no ciphertext). The device decrypts with the same rule.
//
// Texts end at their first zero byte. Output areas are sized spans; nothing is ever written
// outside them. All three return true when they produced their full result.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace device {

inline constexpr std::size_t kAesBlockSize = 16;

// 16 x ceil(text_length / 16).
std::size_t CiphertextLength(std::size_t text_length);

// Encrypts the text under the fixed key. An absent text (nullptr) returns false without
// writing. Otherwise the whole area is cleared first, so bytes past the ciphertext read as
// zero; the empty text then returns true. The area stays cleared, and the result is false,
// when the fixed key is not configured or the area is shorter than the ciphertext.
bool my_aes_encrypt(const char* text, std::span<std::uint8_t> out);
bool my_aes_encrypt(std::string_view text, std::span<std::uint8_t> out);

// The same with the key taken from the last 16 bytes of key_text. An absent key text
// returns false without writing; a key text shorter than 16 bytes is refused (area cleared,
// false).
bool my_aes_encrypt2(const char* text, const char* key_text, std::span<std::uint8_t> out);
bool my_aes_encrypt2(std::string_view text, std::string_view key_text, std::span<std::uint8_t> out);

// Decrypts the whole 16-byte blocks of the ciphertext under the fixed key and writes a zero
// byte after them, so the plaintext reads as text up to its first zero byte (the padding, or
// the end when the value filled its last block). A trailing partial block cannot have come
// from my_aes_encrypt and is ignored. The area needs 16 x (whole blocks) + 1 bytes; when it
// is shorter, or the fixed key is not configured, it gets only a zero byte at its start and
// the result is false. An empty area gets nothing.
bool my_aes_decrypt(std::span<const std::uint8_t> ciphertext, std::span<std::uint8_t> out);

}  // namespace device
