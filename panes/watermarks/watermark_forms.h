#pragma once
// The Watermarks pane's text forms and colours, as the printer's back end reads them from the
// print settings:
//   - the watermark text as UTF-16 hex (four digits per code unit, high byte first), when a
//     system font is shown or the PPD's language version is "Chinese", else as byte hex of the
//     text field's 8-bit bytes; an empty text is one space. At most 255 digits: 63 code units,
//     127 bytes (a longer text is cut there, at a whole character).
//   - a custom colour as "%05d:%05d:%05d" of its 16-bit red, green and blue.
//   - the angle in degrees, five per slider step.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::watermarks {

inline constexpr std::size_t kMaxTextDigits = 255;

// The UTF-16 hex form of UTF-8 text; none when the text is not UTF-8.
std::optional<std::string> Utf16HexForm(std::string_view utf8);
// The byte hex form of bytes already in the field's encoding (the system's), cut on a whole
// character.
std::string ByteHexForm(std::string_view bytes);
// Read back: UTF-8 text from the UTF-16 hex form, bytes from the byte hex form; none when the
// digits are not hex or (UTF-16) not whole code units of valid UTF-16.
std::optional<std::string> ReadUtf16HexForm(std::string_view form);
std::optional<std::string> ReadByteHexForm(std::string_view form);

// The text field's text in the form the settings hold: UTF-16 hex with `utf16`, else the byte
// hex form of its bytes in the field's 8-bit encoding (the system's), where a character that
// encoding cannot hold becomes "?". None when the text is not UTF-8.
std::optional<std::string> TextForm(std::string_view text, bool utf16);
// A form read back into text for the field; none when it cannot be read.
std::optional<std::string> TextOfForm(std::string_view form, bool utf16);

struct RGBColor16 {
  std::uint16_t red = 0, green = 0, blue = 0;
  bool operator==(const RGBColor16&) const = default;
};

// The colour of a colour popup item (1 to 8); red for any other item.
RGBColor16 PreviewColor(std::int32_t item);
inline constexpr std::int32_t kCustomColorItem = 9;

std::string CustomColorText(const RGBColor16& color);
// "%d:%d:%d" read back; none when it is not three numbers.
std::optional<RGBColor16> ReadCustomColorText(std::string_view text);

// The angle written for a slider position, and the position read for a written angle.
inline std::int32_t AngleDegrees(std::int32_t slider) { return slider * 5; }
inline std::int32_t AngleSlider(std::int32_t degrees) { return degrees / 5; }

}  // namespace vantorel::watermarks
