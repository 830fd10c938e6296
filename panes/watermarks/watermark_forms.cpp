#include "panes/watermarks/watermark_forms.h"

#include <cstdio>
#include <cstdlib>

#include "device/hex.h"
#include "platform/core/text_encoding.h"

namespace vantorel::watermarks {
namespace {

constexpr std::size_t kMaxCodeUnits = kMaxTextDigits / 4;  // 63
constexpr std::size_t kMaxBytes = kMaxTextDigits / 2;      // 127

// The length of the UTF-8 sequence that starts with `lead` (a stray byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The text in the field's 8-bit encoding (the system's); a character it cannot hold becomes "?".
std::string EightBitText(std::string_view utf8) {
  const pf::TextEncoding encoding = pf::SystemEncoding();
  if (std::optional<std::string> whole = pf::EncodeText(utf8, encoding)) return *whole;
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
    bytes += pf::EncodeText(utf8.substr(at, length), encoding).value_or("?");
    at += length;
  }
  return bytes;
}

// The longest start of `bytes`, at most `limit` long, that ends on a whole character of
// `encoding`: a cut inside a character would give the device an invalid sequence. Characters take
// at most four bytes; bytes that are no valid text anyway are cut at the limit.
std::string_view WholeCharacterPrefix(std::string_view bytes, std::size_t limit, pf::TextEncoding encoding) {
  if (bytes.size() <= limit) return bytes;
  for (std::size_t keep = limit; keep > 0 && keep + 4 > limit; --keep)
    if (pf::DecodeText(bytes.substr(0, keep), encoding)) return bytes.substr(0, keep);
  return bytes.substr(0, limit);
}

}  // namespace

std::optional<std::string> Utf16HexForm(std::string_view utf8) {
  std::optional<std::string> units = pf::EncodeUtf16BE(utf8);
  if (!units) return std::nullopt;
  if (units->empty()) return std::string("0020");
  std::size_t keep = std::min(units->size(), kMaxCodeUnits * 2);
  // A surrogate pair is kept whole or not at all.
  if (keep < units->size() && keep >= 2) {
    const auto high = static_cast<unsigned char>((*units)[keep - 2]);
    if (high >= 0xD8 && high <= 0xDB) keep -= 2;
  }
  return device::myitoa(std::string_view(*units).substr(0, keep));
}

std::string ByteHexForm(std::string_view bytes) {
  if (bytes.empty()) return "20";
  return device::myitoa(WholeCharacterPrefix(bytes, kMaxBytes, pf::SystemEncoding()));
}

std::optional<std::string> ReadUtf16HexForm(std::string_view form) {
  const std::optional<std::string> units = device::ParseHex(form);
  if (!units) return std::nullopt;
  return pf::DecodeUtf16BE(*units);
}

std::optional<std::string> ReadByteHexForm(std::string_view form) { return device::ParseHex(form); }

std::optional<std::string> TextForm(std::string_view text, bool utf16) {
  if (utf16) return Utf16HexForm(text);
  return ByteHexForm(EightBitText(text));
}

std::optional<std::string> TextOfForm(std::string_view form, bool utf16) {
  if (utf16) return ReadUtf16HexForm(form);
  const std::optional<std::string> bytes = ReadByteHexForm(form);
  if (!bytes) return std::nullopt;
  return pf::DecodeText(*bytes, pf::SystemEncoding());
}

RGBColor16 PreviewColor(std::int32_t item) {
  static constexpr std::array<RGBColor16, 8> kPreviewColors = {{{0, 0, 0},
                                                                {65535, 0, 0},
                                                                {0, 65535, 0},
                                                                {0, 0, 65535},
                                                                {0, 65535, 65535},
                                                                {65535, 0, 65535},
                                                                {65535, 65535, 0},
                                                                {34020, 34020, 34020}}};
  if (item >= 1 && item <= 8) return kPreviewColors[item - 1];
  return {65535, 0, 0};
}

std::string CustomColorText(const RGBColor16& color) {
  char text[24];
  std::snprintf(text, sizeof text, "%05u:%05u:%05u", unsigned{color.red}, unsigned{color.green}, unsigned{color.blue});
  return text;
}

std::optional<RGBColor16> ReadCustomColorText(std::string_view text) {
  const std::string copy(text);
  int red = 0, green = 0, blue = 0;
  if (std::sscanf(copy.c_str(), "%d:%d:%d", &red, &green, &blue) != 3) return std::nullopt;
  // Stored as 16-bit values, as the device reads them.
  return RGBColor16{static_cast<std::uint16_t>(red), static_cast<std::uint16_t>(green),
                    static_cast<std::uint16_t>(blue)};
}

}  // namespace vantorel::watermarks
