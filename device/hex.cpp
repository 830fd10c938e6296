/*
 * Converts bytes to upper-case hex and back. myitoa writes two digits per byte. myatoi reads
 * leniently and never fails. ParseHex reads strictly and gives nullopt for anything but an even
 * run of hex digits.
 */
#include "device/hex.h"

namespace device {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The value of a hex digit, or -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string myitoa(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (std::uint8_t b : bytes) {
    // High four bits first: 0x3F gives '3' then 'F'.
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

std::string myitoa(std::string_view bytes) {
  return myitoa(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string myatoi(std::string_view hex, std::size_t digit_count) {
  const std::size_t count = std::min(digit_count, hex.size());
  // An index past the text and any non-digit character both read as 0 instead of failing.
  auto digit_at = [&](std::size_t i) { return i < hex.size() ? std::max(DigitValue(hex[i]), 0) : 0; };
  std::string bytes;
  bytes.reserve(count / 2 + 1);
  // Runs (count + 1) / 2 times, so count 3 gives i = 0 and 1, which is two bytes.
  for (std::size_t i = 0; 2 * i < count; ++i) {
    bytes.push_back(static_cast<char>(digit_at(2 * i) << 4 | digit_at(2 * i + 1)));
  }
  return bytes;
}

std::optional<std::string> ParseHex(std::string_view hex) {
  // Odd lengths are refused before the loop, so hex[i + 1] is always inside the text.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = DigitValue(hex[i]);
    const int low = DigitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high << 4 | low));
  }
  return bytes;
}

}  // namespace device
