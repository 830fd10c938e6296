#pragma once
// Texts turned into the byte forms the device and the toolkit take: Pascal strings, and bytes
// in the system and device encodings with their limits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text_encoding.h"
#include "platform/toolkit/types.h"

// Pascal strings (pf::Str255): one length byte followed by up to 255 bytes. The helpers here
// never write more than 255 bytes into one.

// The bytes the length byte covers; empty for a null string.
std::string_view Str255Bytes(pf::ConstStr255Param text);

// Stores the first 255 bytes of `bytes` in `out`.
void SetStr255(pf::Str255& out, std::string_view bytes);

// A string from a Pascal string in the application's text encoding. The toolkit hands out the
// UTF-8 bytes of its texts, so that is the encoding read here. A character cut short at the
// end (the 255-byte limit falls inside it) is dropped; other malformed bytes give none, as
// does a null string.
std::optional<std::string> CFStringFromStr255(pf::ConstStr255Param text);

// The byte forms a pane makes of a field's text before it encodes it for the device. Each
// form takes at most `limit` characters of the text and gives at most `limit` bytes, cut at
// a character boundary so that no character is left half written.
//
// The "system encoding" is pf::SystemEncoding(); texts inside the process are UTF-8.

namespace vantorel {

// What happens to a character the target encoding cannot hold.
enum class Unconvertible {
  kStop,   // the conversion ends before it
  kSpace,  // it becomes one space
};

// The first `limit` characters of `text` in `encoding`, at most `limit` bytes.
std::string EncodeLimited(std::string_view text, pf::TextEncoding encoding, std::size_t limit, Unconvertible rule);

// System bytes: the system encoding, stopping at the first character it cannot hold.
std::string SystemBytes(std::string_view text, std::size_t limit);
// The system encoding with a space for each character it cannot hold.
std::string SystemBytesWithSpaces(std::string_view text, std::size_t limit);
// System bytes; when not a single character converts, the text in Mac Japanese with a space
// for each character that cannot be held.
std::string SystemBytesWithFallback(std::string_view text, std::size_t limit);
// Windows Latin-1 with spaces; on a Mac Japanese, Korean or Chinese system the system bytes
// with fallback instead (the device reads those systems' names in their own encoding).
std::string Latin1Bytes(std::string_view text, std::size_t limit);
// UTF-8; a character that is not well-formed becomes a space or ends the text.
std::string Utf8Bytes(std::string_view text, std::size_t limit, Unconvertible rule = Unconvertible::kSpace);
// The whole text in `encoding` when it converts completely within `limit` bytes, else nullopt.
std::optional<std::string> WholeBytes(std::string_view text, pf::TextEncoding encoding, std::size_t limit);

// Control bytes 1-8 and 10-31 and the double quote become spaces; the tab stays.
std::string CleanedBytes(std::string bytes);
// A digit string of 1 to 4 characters with zeros in front to make 5; others unchanged.
std::string PaddedDigits(std::string_view digits);

// Mac Japanese, Mac Traditional Chinese, Mac Korean or Mac Simplified Chinese.
bool IsCJKEncoding(pf::TextEncoding encoding);

// Bytes read in the system encoding; the empty text when they are not valid in it.
std::string SystemText(std::string_view bytes);

}  // namespace vantorel
