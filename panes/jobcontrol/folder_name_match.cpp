/*
 * Compares folder names character by character after lowering case. NextCodePoint decodes one
 * UTF-8 character at a time from each name, Lower folds it, and FolderNamesMatch stops at the
 * first difference.
 */
#include "panes/jobcontrol/folder_name_match.h"

#include <cstdint>
#include <string>

namespace vantorel::jobcontrol {
namespace {

// The next code point of UTF-8 text; a byte that starts no well-formed sequence stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's top bits give the length: 110xxxxx means two bytes, 1110xxxx three and
  // 11110xxx four; continuation bytes and any other byte count as one.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (length == 1 || at + length > text.size()) {
    ++at;
    return lead;
  }
  // 0x7F >> length keeps the lead's payload bits. For "é", bytes C3 A9: 0xC3 & 0x1F = 3, then (3
  // << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // A byte that is not 10xxxxxx breaks the sequence, so only the lead is consumed and it is
    // returned as itself.
    if ((next & 0xC0) != 0x80) {
      ++at;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += length;
  return code;
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                      // Latin-1 capitals
  if (c == 0x178) return 0xFF;                                                  // Ÿ
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool odd_lower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Most pairs put the capital on the even code, so c | 1 gives the small letter (0x100 becomes
    // 0x101). In 0x139–0x148 and 0x179–0x17E the capital is odd, so 0x139 becomes 0x13A and even
    // codes stay.
    return odd_lower ? ((c & 1) ? c + 1 : c) : (c | 1);                          // Latin Extended-A pairs
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                    // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                                  // Cyrillic
  // Cyrillic 0x400–0x40F lower to 0x450–0x45F.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

bool FolderNamesMatch(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (Lower(NextCodePoint(a, i)) != Lower(NextCodePoint(b, j))) return false;
  }
  // Both names must be used up, so a prefix never matches: "Ab" and "aBc" differ, while two empty
  // names match.
  return i == a.size() && j == b.size();
}

}  // namespace vantorel::jobcontrol
