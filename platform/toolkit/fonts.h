#pragma once
// The system's fonts, as the font manager of the original platform offered them: font
// families numbered for the standard font menu (menus.h), the font of a family's style, a
// font's format, its tables and the names in its 'name' table. The fonts are those fontconfig
// lists (the system's configuration, or a configuration file given here); formats come from
// fontconfig's cache, tables and names from the font file through FreeType, read once per font.
//
// Numbers: a family is 1..n in the menu's (case-insensitive alphabetical) order, a font 1..m;
// they stay valid until the font configuration changes (UseFontConfigFile). Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/types.h"

namespace pf {

using FMFont = std::uint32_t;
constexpr FMFont kInvalidFont = 0;

// Font formats (FMGetFontFormat).
constexpr OSType kFMTrueTypeFontTechnology = FourCC("true");
constexpr OSType kFMPostScriptFontTechnology = FourCC("typ1");  // Type 1 and CID Type 1
constexpr OSType kFMOpenTypeCFFFontTechnology = FourCC("OTTO");
constexpr OSType kFMBitmapFontTechnology = FourCC("bits");  // PCF, BDF, Windows FNT

// 'name' table codes.
using FontNameCode = std::uint16_t;
using FontPlatformCode = std::uint16_t;
using FontScriptCode = std::uint16_t;
using FontLanguageCode = std::uint16_t;
constexpr FontNameCode kFontFamilyName = 1;
constexpr FontNameCode kFontFullName = 4;
constexpr FontPlatformCode kFontMacintoshPlatform = 1;
constexpr FontPlatformCode kFontMicrosoftPlatform = 3;
constexpr FontScriptCode kFontRomanScript = 0;
constexpr FontScriptCode kFontMicrosoftStandardScript = 1;  // Unicode BMP, UTF-16 high byte first
constexpr FontLanguageCode kFontEnglishLanguage = 0;        // Macintosh platform
constexpr FontLanguageCode kFontMicrosoftEnglishLanguage = 0x0409;

constexpr OSStatus kFMInvalidFontFamilyErr = -981;
constexpr OSStatus kFMInvalidFontErr = -985;
constexpr OSStatus kFMFontTableAccessErr = -987;  // the font file cannot be read
constexpr OSStatus kFMUnknownFontFormatErr = -988;
constexpr OSStatus kATSUInvalidFontErr = -8796;
constexpr OSStatus kATSUNoFontNameErr = -8808;

// The fonts of the configuration file `path` from now on (a test's own font folder); nullopt:
// the system's configuration again. Family and font numbers handed out before are void.
void UseFontConfigFile(std::optional<std::string> path);

// The standard font menu's entries: one per family, style 0, in menu order.
std::vector<FontMenuEntry> SystemFontMenuEntries();

// The family's name (its English name where it has several); kFMInvalidFontFamilyErr.
OSStatus FMGetFontFamilyName(FMFontFamily family, std::string* name);
// The font file that shows the family's style, for a front end that draws with it.
OSStatus FMGetFontFamilyFile(FMFontFamily family, FMFontStyle style, std::string* file);

// The family's font nearest to the style (bit 0 bold, bit 1 italic; upright, normal width
// preferred); *intrinsic_style (may be null) the style that font has.
OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily family, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsic_style);
// The font's format as fontconfig recorded it; kFMUnknownFontFormatErr when it cannot be told.
OSStatus FMGetFontFormat(FMFont font, OSType* format);
// Copies up to `length` bytes of the table `tag` from `offset` into `buffer` (null: only the
// size); *actual_length the table's size (0 without such a table).
OSStatus FMGetFontTable(FMFont font, OSType tag, std::size_t offset, std::size_t length, void* buffer,
                        std::size_t* actual_length);

// The bytes of the font's first 'name' record with these codes, as stored (Mac Roman for the
// Macintosh Roman script, UTF-16 high byte first for the Microsoft platform), at most
// `max_length` of them; kATSUNoFontNameErr when the font has no such record.
OSStatus ATSUFindFontName(FMFont font, FontNameCode code, FontPlatformCode platform, FontScriptCode script,
                          FontLanguageCode language, std::size_t max_length, std::string* name);
// A font with a 'name' record of these codes holding exactly `name`'s bytes: the first (in font
// number order) of those fontconfig lists under that full name, else the first of the others;
// kATSUInvalidFontErr when none does.
OSStatus ATSUFindFontFromName(std::string_view name, FontNameCode code, FontPlatformCode platform,
                              FontScriptCode script, FontLanguageCode language, FMFont* font);

}  // namespace pf
