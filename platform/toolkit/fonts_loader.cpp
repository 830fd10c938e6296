// The functions of fonts.h: each loads the font library on first use (font_module.h) and calls
// its counterpart there. Without the library there are no system fonts, said once on stderr.
#include <cstdio>

#include "platform/plugin/run_time_module.h"
#include "platform/toolkit/font_module.h"

namespace pf {
namespace {

// The library is loaded only on the first call, through a function-local static set by the lambda.
// Its result, including null after a failed load, is kept for the whole process, so a failed load
// is never retried and the stderr message is printed at most once.
const FontModule* Module() {
  static const FontModule* const module = [] {
    std::string error;
    const FontModule* loaded = LoadRunTimeTable<FontModule>(RunTimeModuleFolder() / kFontModuleFile, kFontModuleEntry,
                                                            kFontModuleVersion, &error);
    // The loader fills `error` with the reason, which is printed only when no table came back.
    if (!loaded) std::fprintf(stderr, "fonts: %s; no system fonts\n", error.c_str());
    return loaded;
  }();
  return module;
}

}  // namespace

// Without the library this does nothing; there is no configuration to switch.
void UseFontConfigFile(std::optional<std::string> path) {
  if (const FontModule* m = Module()) m->use_font_config_file(std::move(path));
}

// No library means no families, so the font menu gets no system entries.
std::vector<FontMenuEntry> SystemFontMenuEntries() {
  const FontModule* m = Module();
  return m ? m->system_font_menu_entries() : std::vector<FontMenuEntry>{};
}

OSStatus FMGetFontFamilyName(FMFontFamily family, std::string* name) {
  const FontModule* m = Module();
  // Each wrapper passes its arguments through unchanged when the table exists; otherwise it
  // returns its own fixed error and leaves the out parameters untouched.
  return m ? m->family_name(family, name) : kFMInvalidFontFamilyErr;
}

OSStatus FMGetFontFamilyFile(FMFontFamily family, FMFontStyle style, std::string* file) {
  const FontModule* m = Module();
  return m ? m->family_file(family, style, file) : kFMInvalidFontFamilyErr;
}

OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily family, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsic_style) {
  const FontModule* m = Module();
  return m ? m->font_from_family_instance(family, style, font, intrinsic_style) : kFMInvalidFontFamilyErr;
}

OSStatus FMGetFontFormat(FMFont font, OSType* format) {
  const FontModule* m = Module();
  // Font-level calls fall back to kFMInvalidFontErr, while family-level calls fall back to
  // kFMInvalidFontFamilyErr.
  return m ? m->font_format(font, format) : kFMInvalidFontErr;
}

OSStatus FMGetFontTable(FMFont font, OSType tag, std::size_t offset, std::size_t length, void* buffer,
                        std::size_t* actual_length) {
  const FontModule* m = Module();
  return m ? m->font_table(font, tag, offset, length, buffer, actual_length) : kFMInvalidFontErr;
}

OSStatus ATSUFindFontName(FMFont font, FontNameCode code, FontPlatformCode platform, FontScriptCode script,
                          FontLanguageCode language, std::size_t max_length, std::string* name) {
  const FontModule* m = Module();
  // Without the library this gives kATSUInvalidFontErr, not kATSUNoFontNameErr, and `name` is left
  // as it was.
  return m ? m->find_font_name(font, code, platform, script, language, max_length, name) : kATSUInvalidFontErr;
}

OSStatus ATSUFindFontFromName(std::string_view name, FontNameCode code, FontPlatformCode platform,
                              FontScriptCode script, FontLanguageCode language, FMFont* font) {
  const FontModule* m = Module();
  return m ? m->find_font_from_name(name, code, platform, script, language, font) : kATSUInvalidFontErr;
}

}  // namespace pf
