#pragma once
// The system's fonts (fonts.h) are read through fontconfig and FreeType in the library
// vantorel-fonts.so beside libvantorel_platform.so, loaded the first time a font is asked for:
// a dialog whose panes never list fonts does not load those libraries at all.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/fonts.h"

namespace pf {

inline constexpr char kFontModuleFile[] = "vantorel-fonts.so";
inline constexpr char kFontModuleEntry[] = "VantorelFontModule";
inline constexpr int kFontModuleVersion = 1;

// The library's table: one entry for each function of fonts.h, with the same meaning.
struct FontModule {
  int version;  // kFontModuleVersion
  void (*use_font_config_file)(std::optional<std::string> path);
  std::vector<FontMenuEntry> (*system_font_menu_entries)();
  OSStatus (*family_name)(FMFontFamily family, std::string* name);
  OSStatus (*family_file)(FMFontFamily family, FMFontStyle style, std::string* file);
  OSStatus (*font_from_family_instance)(FMFontFamily family, FMFontStyle style, FMFont* font,
                                        FMFontStyle* intrinsic_style);
  OSStatus (*font_format)(FMFont font, OSType* format);
  OSStatus (*font_table)(FMFont font, OSType tag, std::size_t offset, std::size_t length, void* buffer,
                         std::size_t* actual_length);
  OSStatus (*find_font_name)(FMFont font, FontNameCode code, FontPlatformCode platform, FontScriptCode script,
                             FontLanguageCode language, std::size_t max_length, std::string* name);
  OSStatus (*find_font_from_name)(std::string_view name, FontNameCode code, FontPlatformCode platform,
                                  FontScriptCode script, FontLanguageCode language, FMFont* font);
};

}  // namespace pf
