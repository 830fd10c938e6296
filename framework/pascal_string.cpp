/*
 * Converts between Pascal strings and byte strings, clipping at 255 bytes. When it reads a Pascal
 * string as UTF-8, it first trims any character that the length limit cut short.
 */
#include "framework/pascal_string.h"

#include <algorithm>
#include <cstring>

#include "platform/core/utf8.h"

std::string_view Str255Bytes(pf::ConstStr255Param text) {
  if (!text) return {};
  // The length byte text[0] bounds the view, so no byte past it is read.
  return std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetStr255(pf::Str255& out, std::string_view bytes) {
  // Longer input is cut at byte 255, which may fall inside a UTF-8 character; CFStringFromStr255
  // drops such a tail when reading it back.
  const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
  out[0] = static_cast<unsigned char>(length);
  std::memcpy(out + 1, bytes.data(), length);
}

namespace {

// Length of `bytes` without an incomplete UTF-8 sequence at its end (a lead byte followed by
// fewer continuation bytes than it announces).
std::size_t WithoutCutCharacter(std::string_view bytes) {
  std::size_t continuation = 0;
  // Walks back over at most four trailing continuation bytes to the lead byte. For example, a text
  // ending in E2 82 has lead E2, which needs 2 continuations but has only 1, so the length ends
  // just before E2.
  for (std::size_t i = bytes.size(); i > 0 && continuation < 4; --i) {
    const auto byte = static_cast<unsigned char>(bytes[i - 1]);
    if ((byte & 0xC0) == 0x80) {
      ++continuation;
      continue;
    }
    const std::size_t needed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    return needed > continuation ? i - 1 : bytes.size();
  }
  return bytes.size();
}

}  // namespace

std::optional<std::string> CFStringFromStr255(pf::ConstStr255Param text) {
  if (!text) return std::nullopt;
  std::string_view bytes = Str255Bytes(text);
  bytes = bytes.substr(0, WithoutCutCharacter(bytes));
  if (!pf::IsValidUtf8(bytes)) return std::nullopt;
  return std::string(bytes);
}
