/*
 * Converts four-character codes to and from text, first character in the high byte; printing turns
 * non-printable bytes into '?', while parsing accepts any four bytes.
 */
#include "platform/toolkit/types.h"

namespace pf {

std::string FourCCString(OSType code) {
  std::string out(4, '?');
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>((code >> (24 - 8 * i)) & 0xFF);
    if (byte >= 0x20 && byte < 0x7F) out[i] = static_cast<char>(byte);
  }
  return out;
}

bool ParseFourCC(std::string_view text, OSType* out) {
  if (text.size() != 4) return false;
  OSType code = 0;
  for (char c : text) code = (code << 8) | static_cast<unsigned char>(c);
  *out = code;
  return true;
}

}  // namespace pf
