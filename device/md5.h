#pragma once
// MD5 (RFC 1321), written as 32 lower-case hexadecimal digits. The device side computes
// the same digest over the same bytes, so the text is fixed byte for byte.
#include <span>
#include <string>
#include <string_view>

namespace device {

class MD5 {
 public:
  // Writes the digest of the zero-ended text as 32 digits and a zero byte. An absent text
  // counts as the empty text. Without an output area the digest is computed and dropped;
  // an area shorter than 33 bytes gets only a zero byte at its start.
  static void calcMD5(std::span<char> out, const char* text);
  // The digest of all the given bytes, as 32 digits.
  static std::string calcMD5(std::string_view bytes);
};

}  // namespace device
