// Character positions in UTF-8 text for edit field selections.
#include "platform/toolkit/toolkit_internal.h"

namespace pf::detail {
namespace {

// Length of the UTF-8 sequence starting at text[i]; 1 for a byte that does not start one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = 1;
  if (lead >= 0xF0 && lead < 0xF8) len = 4;
  else if (lead >= 0xE0) len = (lead < 0xF0) ? 3 : 1;
  else if (lead >= 0xC0) len = 2;
  if (i + len > text.size()) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

}  // namespace

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t chars) {
  std::size_t i = 0;
  while (chars > 0 && i < text.size()) {
    i += SequenceLength(text, i);
    --chars;
  }
  return i;
}

}  // namespace pf::detail
