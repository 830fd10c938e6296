/*
 * Encodes bytes as standard Base64 and decodes it back, in output areas sized by the caller. Each
 * encoder or decoder first checks its area against the matching _len function. When the area is
 * too small, it writes only a zero byte at the start. Decoding stops at the first character
 * outside the alphabet: both Base64decode_len and Base64decode count that prefix with
 * AlphabetPrefixLength, so the size check and the loop always agree. Base64Encode and Base64Decode
 * size the area exactly, then trim it to the count returned.
 */
#include "device/base64.h"

#include <array>

namespace device {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> six-bit value, or -1 outside the alphabet.
constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  // Each of the 64 alphabet characters maps to its index, 'A' to 0 and '/' to 63. Every other
  // byte, "=" and zero included, stays -1.
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}();

int ValueOf(char c) { return kValues[static_cast<unsigned char>(c)]; }

// Counts the leading characters that have a six-bit value, so "=" or a zero byte ends the input.
std::size_t AlphabetPrefixLength(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && ValueOf(text[n]) >= 0) ++n;
  return n;
}

void ClearStart(auto out) {
  if (!out.empty()) out[0] = 0;
}

}  // namespace

// For example, 4 bytes need (6 / 3) x 4 + 1 = 9: two four-character groups and the zero byte.
std::size_t Base64encode_len(std::size_t length) { return (length + 2) / 3 * 4 + 1; }

std::size_t Base64encode(std::span<char> out, std::span<const std::uint8_t> data) {
  if (out.size() < Base64encode_len(data.size())) {
    ClearStart(out);
    return 0;
  }
  std::size_t w = 0;
  std::size_t i = 0;
  // Takes whole three-byte groups only; writing i + 2 < size rather than i < size - 2 avoids
  // unsigned wrap-around for sizes below 3.
  for (; i + 2 < data.size(); i += 3) {
    const std::uint32_t group = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    out[w++] = kAlphabet[group >> 18 & 63];
    out[w++] = kAlphabet[group >> 12 & 63];
    out[w++] = kAlphabet[group >> 6 & 63];
    out[w++] = kAlphabet[group & 63];
  }
  const std::size_t rest = data.size() - i;
  if (rest > 0) {
    // One or two trailing bytes are filled with zero bits. One byte 0x4D gives group 0x4D0000,
    // which yields 'T' and 'Q' plus two "=" signs.
    const std::uint32_t group = data[i] << 16 | (rest == 2 ? data[i + 1] << 8 : 0);
    out[w++] = kAlphabet[group >> 18 & 63];
    out[w++] = kAlphabet[group >> 12 & 63];
    out[w++] = rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    out[w++] = '=';
  }
  out[w++] = '\0';
  return w;
}

std::size_t Base64decode_len(std::string_view text) {
  // For example, "TWE=" has three alphabet characters, so the result is (6 / 4) x 3 + 1 = 4: two
  // bytes, the zero byte, and one spare.
  return (AlphabetPrefixLength(text) + 3) / 4 * 3 + 1;
}

std::size_t Base64decode(std::span<std::uint8_t> out, std::string_view text) {
  if (out.size() < Base64decode_len(text)) {
    ClearStart(out);
    return 0;
  }
  const std::size_t n = AlphabetPrefixLength(text);
  std::size_t w = 0;
  // Each group of up to four characters gives one byte fewer than its characters; a group
  // of one character gives nothing.
  for (std::size_t i = 0; i < n; i += 4) {
    const std::size_t group_length = std::min<std::size_t>(4, n - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // The missing characters of a short last group shift in as zeros, so its bytes stay at the
      // top of the 24 bits.
      group = group << 6 | (k < group_length ? static_cast<std::uint32_t>(ValueOf(text[i + k])) : 0);
    }
    // Shifts of 16, 8 and 0 take the bytes from the top down; a group of three characters gives
    // two bytes.
    for (std::size_t k = 0; k + 1 < group_length; ++k) out[w++] = static_cast<std::uint8_t>(group >> (16 - 8 * k));
  }
  out[w] = 0;
  return w;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::string text(Base64encode_len(data.size()), '\0');
  // Drops the zero byte. The area here is exact, so the count is at least 1.
  text.resize(Base64encode(text, data) - 1);
  return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes(Base64decode_len(text));
  bytes.resize(Base64decode(bytes, text));
  return bytes;
}

}  // namespace device
