/*
 * Maps each TextEncoding to a configuration name and a glibc iconv name through one table, and
 * converts text between UTF-8 and those encodings with a new IconvConverter for each call. When
 * either side is UTF-8, iconv is skipped and only validity is checked. The system encoding comes
 * from the system-encoding entry of the deployment configuration when it names a known encoding;
 * otherwise it comes from the language of the character locale in the environment.
 */
#include "platform/core/text_encoding.h"

#include <array>
#include <cstdlib>

#include "platform/core/config.h"
#include "platform/core/iconv_converter.h"
#include "platform/core/utf8.h"

namespace pf {
namespace {

struct EncodingInfo {
  TextEncoding encoding;
  std::string_view name;   // as written in the deployment configuration
  const char* iconv_name;  // glibc's name
};

// MacJapanese uses the Windows-31J form of Shift_JIS: glibc's plain SHIFT_JIS reads the
// bytes 0x5C and 0x7E as YEN SIGN and OVERLINE, so "\" and "~" would not survive a round trip.
constexpr std::array<EncodingInfo, 9> kEncodings{{
    {TextEncoding::ASCII, "ascii", "ASCII"},
    {TextEncoding::UTF8, "utf-8", "UTF-8"},
    {TextEncoding::MacRoman, "mac-roman", "MACINTOSH"},
    {TextEncoding::WindowsLatin1, "windows-latin1", "CP1252"},
    {TextEncoding::ISOLatin1, "iso-latin1", "ISO-8859-1"},
    {TextEncoding::MacJapanese, "mac-japanese", "CP932"},
    {TextEncoding::MacKorean, "mac-korean", "CP949"},
    {TextEncoding::MacChineseTrad, "mac-chinese-trad", "BIG5"},
    {TextEncoding::MacChineseSimp, "mac-chinese-simp", "GB2312"},
}};

const EncodingInfo& InfoFor(TextEncoding encoding) {
  for (const auto& info : kEncodings) {
    if (info.encoding == encoding) return info;
  }
  // An encoding missing from the table falls back to the first entry, ASCII.
  return kEncodings[0];
}

std::optional<std::string> Convert(std::string_view bytes, const char* to, const char* from) {
  auto converter = IconvConverter::Open(to, from);
  // An iconv that does not know an encoding name gives nullopt, just as an unconvertible input
  // does.
  if (!converter) return std::nullopt;
  return converter->Convert(bytes);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Case folding covers ASCII A-Z only, so "UTF-8" matches utf-8; all other bytes must match
    // exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The locale that decides character handling, in POSIX order of precedence.
std::string_view CharacterLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is skipped, and the next one in precedence is tried.
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::optional<std::string> EncodeUtf16BE(std::string_view utf8) { return Convert(utf8, "UTF-16BE", "UTF-8"); }

std::optional<std::string> DecodeUtf16BE(std::string_view bytes) {
  // An odd byte count cannot be made of whole UTF-16 units, so it is refused before iconv runs.
  if (bytes.size() % 2 != 0) return std::nullopt;
  return Convert(bytes, "UTF-8", "UTF-16BE");
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding to) {
  // The UTF-8 check comes first, so invalid input is refused even when the target is UTF-8 and no
  // iconv runs.
  if (!IsValidUtf8(utf8)) return std::nullopt;
  if (to == TextEncoding::UTF8) return std::string(utf8);
  return Convert(utf8, InfoFor(to).iconv_name, "UTF-8");
}

std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding from) {
  if (from == TextEncoding::UTF8) {
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  return Convert(bytes, "UTF-8", InfoFor(from).iconv_name);
}

TextEncoding SystemEncodingForLocale(std::string_view locale) {
  // The language is the part before the first '_', '.' or '@', so "ja_JP.UTF-8" gives "ja". An
  // empty locale gives "" and so MacRoman.
  std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  if (language == "ja") return TextEncoding::MacJapanese;
  if (language == "ko") return TextEncoding::MacKorean;
  if (language == "zh") {
    std::string_view territory = locale.substr(language.size());
    // Only the two letters after '_' count, so "zh_TW.Big5" and "zh_HK" pick traditional Chinese,
    // while "zh", "zh_CN" and "zh.UTF-8" pick simplified.
    territory = territory.starts_with('_') ? territory.substr(1, 2) : std::string_view{};
    return territory == "TW" || territory == "HK" ? TextEncoding::MacChineseTrad : TextEncoding::MacChineseSimp;
  }
  return TextEncoding::MacRoman;
}

TextEncoding SystemEncoding() {
  if (auto configured = DeploymentConfig().Get("system-encoding")) {
    // An unknown name in the configuration is ignored rather than reported, and the locale decides
    // instead.
    if (auto encoding = TextEncodingFromName(*configured)) return *encoding;
  }
  return SystemEncodingForLocale(CharacterLocale());
}

std::optional<TextEncoding> TextEncodingFromName(std::string_view name) {
  for (const auto& info : kEncodings) {
    if (EqualsIgnoringCase(info.name, name)) return info.encoding;
  }
  return std::nullopt;
}

std::string_view TextEncodingName(TextEncoding encoding) { return InfoFor(encoding).name; }

}  // namespace pf
