/*
 * Turns UTF-8 texts into Pascal strings and into byte strings in a target encoding, capped by a
 * character count and a byte count. EncodeLimited does the work. It splits the text into
 * characters and tries to convert the whole slice at once. When that fails or comes out too long,
 * it converts one character at a time and either stops or puts a space where the encoding cannot
 * hold a character. The System, Latin1 and Utf8 helpers only choose the encoding and that rule.
 * SystemBytesWithFallback tries Mac Japanese when the system bytes come out empty.
 */
#include "framework/text_forms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/utf8.h"

std::string_view Str255Bytes(pf::ConstStr255Param text) {
  if (!text) return {};
  // text[0] is the length byte, so the view covers bytes 1 to text[0]. A length of 0 gives an
  // empty view.
  return std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetStr255(pf::Str255& out, std::string_view bytes) {
  // Longer input is cut at byte 255 wherever that falls, because the length byte can count no
  // more.
  const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
  out[0] = static_cast<unsigned char>(length);
  std::memcpy(out + 1, bytes.data(), length);
}

namespace {

// Length of `bytes` without an incomplete UTF-8 sequence at its end (a lead byte followed by
// fewer continuation bytes than it announces).
std::size_t WithoutCutCharacter(std::string_view bytes) {
  std::size_t continuation = 0;
  // Walks back from the end, counting continuation bytes (10xxxxxx) until a lead byte says how
  // many it needs. For example, "é" cut down to its lead byte 0xC3 needs 1 and has 0, so the
  // length shrinks by 1.
  for (std::size_t i = bytes.size(); i > 0 && continuation < 4; --i) {
    const auto byte = static_cast<unsigned char>(bytes[i - 1]);
    if ((byte & 0xC0) == 0x80) {
      ++continuation;
      continue;
    }
    const std::size_t needed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    return needed > continuation ? i - 1 : bytes.size();
  }
  // Empty input, and a tail of four continuation bytes with no lead byte before them, keep their
  // full length; IsValidUtf8 then judges them.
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

namespace vantorel {
namespace {

// The text split into characters: well-formed UTF-8 sequences, and single stray bytes.
std::vector<std::string_view> Characters(std::string_view text, std::size_t limit) {
  std::vector<std::string_view> characters;
  std::size_t at = 0;
  // The limit counts characters, so at most `limit` views are collected.
  while (at < text.size() && characters.size() < limit) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xC0-0xDF two bytes, 0xE0-0xEF three, 0xF0 and up four. A
    // stray continuation byte counts as one.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // When a sequence runs past the end or is malformed, only its lead byte is taken, and the next
    // pass starts at the byte after it.
    if (at + length > text.size() || !pf::IsValidUtf8(text.substr(at, length))) length = 1;
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

// One character in `encoding`; nullopt when the encoding cannot hold it.
std::optional<std::string> EncodeCharacter(std::string_view character, pf::TextEncoding encoding) {
  if (!pf::IsValidUtf8(character)) return std::nullopt;
  return pf::EncodeText(character, encoding);
}

}  // namespace

std::string EncodeLimited(std::string_view text, pf::TextEncoding encoding, std::size_t limit, Unconvertible rule) {
  const std::vector<std::string_view> characters = Characters(text, limit);
  if (characters.empty()) return {};
  // Most texts convert whole; only then is the character count known to be right per byte.
  const std::string_view cut(characters.front().data(),
                             characters.back().data() + characters.back().size() - characters.front().data());
  // When the whole slice fits, it is returned at once. For example, 10 characters that encode to
  // 20 bytes with a limit of 10 go on to the loop, which keeps only the characters that fit.
  if (auto whole = pf::EncodeText(cut, encoding); whole && whole->size() <= limit) return *whole;

  std::string bytes;
  for (std::string_view character : characters) {
    // Stray bytes fail IsValidUtf8 here, so the rule decides what happens to them just as it does
    // for characters the encoding lacks.
    std::optional<std::string> converted = EncodeCharacter(character, encoding);
    if (!converted) {
      if (rule == Unconvertible::kStop) break;
      converted = " ";
    }
    // The first character that would go past the limit ends the result, so no character is half
    // written; shorter characters after it are not tried.
    if (bytes.size() + converted->size() > limit) break;
    bytes += *converted;
  }
  return bytes;
}

std::string SystemBytes(std::string_view text, std::size_t limit) {
  return EncodeLimited(text, pf::SystemEncoding(), limit, Unconvertible::kStop);
}

std::string SystemBytesWithSpaces(std::string_view text, std::size_t limit) {
  return EncodeLimited(text, pf::SystemEncoding(), limit, Unconvertible::kSpace);
}

std::string SystemBytesWithFallback(std::string_view text, std::size_t limit) {
  std::string bytes = SystemBytes(text, limit);
  // The fallback runs only when there was text and room for it but the system bytes came out
  // empty.
  if (!bytes.empty() || text.empty() || limit == 0) return bytes;
  return EncodeLimited(text, pf::TextEncoding::MacJapanese, limit, Unconvertible::kSpace);
}

std::string Latin1Bytes(std::string_view text, std::size_t limit) {
  // On a CJK system the system encoding is used instead of Windows Latin-1.
  if (IsCJKEncoding(pf::SystemEncoding())) return SystemBytesWithFallback(text, limit);
  return EncodeLimited(text, pf::TextEncoding::WindowsLatin1, limit, Unconvertible::kSpace);
}

std::string Utf8Bytes(std::string_view text, std::size_t limit, Unconvertible rule) {
  return EncodeLimited(text, pf::TextEncoding::UTF8, limit, rule);
}

std::optional<std::string> WholeBytes(std::string_view text, pf::TextEncoding encoding, std::size_t limit) {
  std::optional<std::string> bytes = pf::EncodeText(text, encoding);
  // Nothing is cut here: a text that does not convert or comes out too long gives nullopt.
  if (!bytes || bytes->size() > limit) return std::nullopt;
  return bytes;
}

std::string CleanedBytes(std::string bytes) {
  for (char& byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value >= 1 && value <= 31 && value != 9) || value == '"') byte = ' ';
  }
  return bytes;
}

std::string PaddedDigits(std::string_view digits) {
  // For example, "42" becomes "00042", while "" and "123456" come back unchanged.
  if (digits.empty() || digits.size() >= 5) return std::string(digits);
  return std::string(5 - digits.size(), '0') + std::string(digits);
}

bool IsCJKEncoding(pf::TextEncoding encoding) {
  return encoding == pf::TextEncoding::MacJapanese || encoding == pf::TextEncoding::MacChineseTrad ||
         encoding == pf::TextEncoding::MacKorean || encoding == pf::TextEncoding::MacChineseSimp;
}

std::string SystemText(std::string_view bytes) {
  return pf::DecodeText(bytes, pf::SystemEncoding()).value_or(std::string{});
}

}  // namespace vantorel
