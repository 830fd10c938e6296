#pragma once
// Text encodings of the original platform, converted through glibc iconv.
// Inside the process every text is UTF-8; bytes in another encoding only exist
// at the edges (PPD texts, the device's byte forms, Pascal strings).
#include <optional>
#include <string>
#include <string_view>

namespace pf {

enum class TextEncoding {
  ASCII,
  UTF8,
  MacRoman,
  WindowsLatin1,  // code page 1252
  ISOLatin1,
  MacJapanese,    // Shift_JIS (Windows-31J form, so ASCII bytes stay ASCII)
  MacKorean,      // CP949
  MacChineseTrad, // Big5
  MacChineseSimp, // GB2312
};

// UTF-8 text -> bytes in `to`; nullopt when a character has no mapping or the input is not UTF-8.
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding to);
// UTF-8 text -> its UTF-16 code units, each high byte first; nullopt when the input is not UTF-8.
std::optional<std::string> EncodeUtf16BE(std::string_view utf8);
// UTF-16 code units, high byte first -> UTF-8; nullopt when they are not valid UTF-16.
std::optional<std::string> DecodeUtf16BE(std::string_view bytes);
// Bytes in `from` -> UTF-8; nullopt when the bytes are not valid in that encoding.
std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding from);

// The "system encoding": the deployment configuration's "system-encoding" when set
// (one of: ascii, utf-8, mac-roman, windows-latin1, iso-latin1, mac-japanese,
// mac-korean, mac-chinese-trad, mac-chinese-simp), else from the locale
// (ja -> MacJapanese, ko -> MacKorean, zh_TW/zh_HK -> MacChineseTrad, zh -> MacChineseSimp,
// anything else -> MacRoman).
TextEncoding SystemEncoding();
// The locale rule alone, for a locale name such as "zh_TW.UTF-8". SystemEncoding() takes the
// name from LC_ALL, else LC_CTYPE, else LANG.
TextEncoding SystemEncodingForLocale(std::string_view locale);
std::optional<TextEncoding> TextEncodingFromName(std::string_view name);
std::string_view TextEncodingName(TextEncoding);

}  // namespace pf
