#pragma once
// Basic types and status codes of the dialog toolkit. Texts are UTF-8 std::strings where the
// original toolkit used CFStrings; four-character codes are 32-bit numbers, first character
// in the high byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace pf {

using OSStatus = std::int32_t;  // same alias as in platform/printing/print_session.h
using OSType = std::uint32_t;
using ResType = OSType;
using ControlPartCode = std::int16_t;
using SRefCon = void*;

// 'abcd' as a number: FourCC("abcd").
constexpr OSType FourCC(const char (&s)[5]) {
  return (OSType(static_cast<unsigned char>(s[0])) << 24) | (OSType(static_cast<unsigned char>(s[1])) << 16) |
         (OSType(static_cast<unsigned char>(s[2])) << 8) | OSType(static_cast<unsigned char>(s[3]));
}
// Four characters; bytes outside printable ASCII become '?'.
std::string FourCCString(OSType code);
// "abcd" -> code; false unless the text is exactly four bytes.
bool ParseFourCC(std::string_view text, OSType* out);

// Window-relative coordinates, as the original toolkit's QuickDraw rectangles.
struct Rect {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t bottom = 0;
  std::int16_t right = 0;
  bool operator==(const Rect&) const = default;
};
struct Point {
  std::int16_t v = 0;
  std::int16_t h = 0;
};
struct RGBColor {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  bool operator==(const RGBColor&) const = default;
};

// Pascal strings: a length byte and up to 255 bytes.
using Str255 = unsigned char[256];
using ConstStr255Param = const unsigned char*;

// Status codes.
constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus memFullErr = -108;
constexpr OSStatus eventNotHandledErr = -9874;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus eventInternalErr = -9868;
constexpr OSStatus eventHandlerAlreadyInstalledErr = -9872;
constexpr OSStatus eventLoopTimedOutErr = -9875;
constexpr OSStatus eventLoopQuitErr = -9876;
// A nested run would wait for ever: no timer, no watched descriptor and no input source.
constexpr OSStatus kRunLoopStalledErr = -9879;
constexpr OSStatus errDataBrowserItemNotFound = -4971;
constexpr OSStatus errDataBrowserPropertyNotSupported = -4979;
constexpr OSStatus errMessageNotSupported = -30580;
constexpr OSStatus errDataNotSupported = -30581;
constexpr OSStatus errControlDoesntSupportFocus = -30582;
constexpr OSStatus errUnknownControl = -30584;
constexpr OSStatus errCouldntSetFocus = -30585;
constexpr OSStatus errInvalidPartCode = -30588;
constexpr OSStatus errControlIsNotEmbedder = -30590;
constexpr OSStatus errDataSizeMismatch = -30591;
constexpr OSStatus errControlHiddenOrDisabled = -30592;
constexpr OSStatus errCantEmbedIntoSelf = -30594;
constexpr OSStatus errCantEmbedRoot = -30595;
constexpr OSStatus controlHandleInvalidErr = -30599;
constexpr OSStatus errInvalidWindowRef = -5600;
constexpr OSStatus errWindowNotFound = -5604;
constexpr OSStatus errNotInModalLoop = -5606;  // input outside the window of a running modal loop
constexpr OSStatus menuItemNotFoundErr = -5623;
constexpr OSStatus menuInvalidErr = -5625;
constexpr OSStatus noSuchIconErr = -2582;
// Nib loading.
constexpr OSStatus kIBCarbonRuntimeCantFindNibFile = -10960;
constexpr OSStatus kIBCarbonRuntimeObjectNotOfRequestedType = -10961;
constexpr OSStatus kIBCarbonRuntimeCantFindObject = -10962;
constexpr OSStatus kNibMalformedErr = -10963;

}  // namespace pf
