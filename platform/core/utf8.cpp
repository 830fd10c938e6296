/*
 * Walks UTF-8 one sequence at a time through DecodeAt. IsValidUtf8 gives up at the first byte that
 * starts no well-formed sequence. CleanText instead writes U+FFFD for that byte, moves on one
 * byte, and drops every decoded control character.
 */
#include "platform/core/utf8.h"

#include <cstdint>
#include <optional>

namespace pf {
namespace {

struct Decoded {
  std::uint32_t code;
  std::size_t length;
};

// The well-formed sequence at text[i]; nullopt for a byte that starts none.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  std::size_t length;
  std::uint32_t code;
  std::uint32_t smallest;
  if (lead < 0x80) {
    return Decoded{lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // The whole sequence must fit in what is left, so a lead 0xE2 with only one byte after it fails
  // here.
  if (text.size() - i < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms fail on `smallest` (C0 80 decodes to 0, below 0x80), as do surrogates and code
  // points past U+10FFFF (F4 90 80 80 gives 0x110000).
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Decoded{code, length};
}

// Tab, newline and carriage return are below 0x20, so CleanText drops them too.
bool IsControl(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = DecodeAt(text, i);
    if (!decoded) return false;
    i += decoded->length;
  }
  return true;
}

std::string CleanText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = DecodeAt(text, i);
    if (!decoded) {
      clean += "\xEF\xBF\xBD";  // U+FFFD for each byte that starts no character
      // Only one byte is skipped, so a truncated E2 82 at the end becomes two U+FFFD: E2 fails for
      // length, then 82 is no lead byte.
      ++i;
      continue;
    }
    if (!IsControl(decoded->code)) clean.append(text.substr(i, decoded->length));
    i += decoded->length;
  }
  return clean;
}

}  // namespace pf
