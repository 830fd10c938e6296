// The system's fonts: fontconfig's list, numbered once, with FreeType reading a font's tables
// and names the first time they are asked for.
#include "platform/toolkit/font_module.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pf {
namespace {

// script holds FreeType's encoding id; all four codes must match exactly when searching.
struct NameRecord {
  FontNameCode code;
  FontPlatformCode platform;
  FontScriptCode script;
  FontLanguageCode language;
  std::string bytes;
};

// One font face from fontconfig's list; its FMFont number is its position in Catalog's faces plus
// one.
struct Face {
  std::string file;
  int index = 0;
  std::size_t family = 0;  // position in Catalog::families
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  int width = FC_WIDTH_NORMAL;
  // Matched against fontconfig's format names by FMGetFontFormat.
  std::string format;                  // fontconfig's name of it; empty when unknown
  std::vector<std::string> full_names;  // fontconfig's, tried first when searching by name
  // From the file, read once.
  bool read = false;
  // Meaningful only once read is true; an unreadable file stays unreadable for the life of the
  // catalog.
  bool readable = false;  // FreeType could open the file
  // Size of the 'head' table in bytes, or 0 when the face has none.
  std::size_t head_length = 0;
  std::vector<NameRecord> names;
};

struct Family {
  std::string name;
  // Indices into Catalog's faces, in sorted order.
  std::vector<std::size_t> faces;
};

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The menu's order: alphabetical ignoring case, names that differ only in case kept apart.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string lower_a = AsciiLower(a), lower_b = AsciiLower(b);
  // For example "Arial" and "arial" lower to the same text, so plain byte order decides and
  // "Arial" comes first.
  return lower_a != lower_b ? lower_a < lower_b : a < b;
}

std::string StringOf(FcPattern* pattern, const char* object, int n) {
  FcChar8* value = nullptr;
  // Gives the n-th value of the object, or an empty string when there is none.
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

int IntOf(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The family's English name where fontconfig lists several, else its first.
std::string FamilyName(FcPattern* pattern) {
  // Walks the parallel family-language list until it ends; the family at the same index as "en" is
  // the English name.
  for (int n = 0;; ++n) {
    const std::string lang = StringOf(pattern, FC_FAMILYLANG, n);
    if (lang.empty()) break;
    if (lang == "en") return StringOf(pattern, FC_FAMILY, n);
  }
  return StringOf(pattern, FC_FAMILY, 0);
}

class Catalog {
 public:
  explicit Catalog(const std::optional<std::string>& config_file) {
    // An explicit file gets its own configuration; if parsing or building fails, config_ stays
    // null and the catalog is empty.
    if (config_file) {
      config_ = FcConfigCreate();
      if (config_ && (!FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(config_file->c_str()), FcTrue) ||
                      !FcConfigBuildFonts(config_))) {
        FcConfigDestroy(config_);
        config_ = nullptr;
      }
    } else {
      config_ = FcInitLoadConfigAndFonts();
    }
    // With no configuration there are no families or faces, and every number is invalid.
    if (config_) List();
  }
  ~Catalog() {
    if (library_) FT_Done_FreeType(library_);
    if (config_) FcConfigDestroy(config_);
  }
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  const std::vector<Family>& families() const { return families_; }
  const Family* family(FMFontFamily number) const {
    // Family numbers start at 1; 0, negative numbers and numbers past the end give nullptr.
    if (number < 1 || static_cast<std::size_t>(number) > families_.size()) return nullptr;
    return &families_[number - 1];
  }
  std::size_t face_count() const { return faces_.size(); }
  // FMFont numbers start at 1 as well, so faces[0] is font 1.
  Face* face(FMFont font) { return font >= 1 && font <= faces_.size() ? &faces_[font - 1] : nullptr; }

  // The face with its tables and names read; false when the file cannot be opened.
  bool Read(Face& face) {
    // Each face is read at most once; a failure is remembered, and the file is not tried again.
    if (face.read) return face.readable;
    face.read = true;
    FT_Face ft = Open(face);
    if (!ft) return false;
    face.readable = true;
    FT_ULong length = 0;
    // Passing a null buffer asks FreeType only for the table's length.
    if (FT_Load_Sfnt_Table(ft, TTAG_head, 0, nullptr, &length) == 0) face.head_length = length;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(ft);
    for (FT_UInt i = 0; i < count; ++i) {
      FT_SfntName name;
      if (FT_Get_Sfnt_Name(ft, i, &name) != 0) continue;
      // Names are kept as the raw bytes from the file, in their own encoding.
      face.names.push_back({name.name_id, name.platform_id, name.encoding_id, name.language_id,
                            std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
    }
    // Only the copied data is kept; later table reads open the file again.
    FT_Done_Face(ft);
    return true;
  }

  FT_Face Open(const Face& face) {
    // FreeType starts on first use; if that fails it is tried again on the next call.
    if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    if (!library_) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, face.file.c_str(), face.index, &ft) != 0) return nullptr;
    return ft;
  }

 private:
  void List() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                            FC_WIDTH, FC_FONTFORMAT, FC_FULLNAME, nullptr);
    // A null set, from a failed allocation or listing, leaves the catalog empty.
    FcFontSet* set = (pattern && objects) ? FcFontList(config_, pattern, objects) : nullptr;
    std::vector<std::pair<std::string, Face>> found;
    for (int i = 0; set && i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      Face face;
      face.file = StringOf(font, FC_FILE, 0);
      std::string family = FamilyName(font);
      // Fonts without a file or a family name are left out of the menu and get no number.
      if (face.file.empty() || family.empty()) continue;
      face.index = IntOf(font, FC_INDEX, 0);
      face.weight = IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
      face.slant = IntOf(font, FC_SLANT, FC_SLANT_ROMAN);
      face.width = IntOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
      face.format = StringOf(font, FC_FONTFORMAT, 0);
      for (int n = 0;; ++n) {
        std::string full = StringOf(font, FC_FULLNAME, n);
        if (full.empty()) break;
        face.full_names.push_back(std::move(full));
      }
      found.emplace_back(std::move(family), std::move(face));
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);

    // Numbers follow the menu's order, so they do not depend on fontconfig's listing order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return LessIgnoringCase(a.first, b.first);
      if (a.second.file != b.second.file) return a.second.file < b.second.file;
      return a.second.index < b.second.index;
    });
    // Sorting has put faces of one family next to each other, so a name change starts a new
    // family.
    for (auto& [family, face] : found) {
      // The menu numbers families with 16 bits.
      if (families_.empty() || families_.back().name != family) {
        // The break also drops every remaining face, so past 0x7FFF families no face gets a
        // number.
        if (families_.size() >= 0x7FFF) break;
        families_.push_back({family, {}});
      }
      face.family = families_.size() - 1;
      // The face's index is its position in faces before the push.
      families_.back().faces.push_back(faces_.size());
      faces_.push_back(std::move(face));
    }
  }

  FcConfig* config_ = nullptr;
  FT_Library library_ = nullptr;
  std::vector<Face> faces_;
  std::vector<Family> families_;
};

struct FontState {
  std::optional<std::string> config_file;
  std::unique_ptr<Catalog> catalog;
};

FontState& State() {
  // Never destroyed, like the other process-wide state.
  static auto& state = *new FontState();
  return state;
}

Catalog& Fonts() {
  FontState& state = State();
  // The catalog is built on the first request and again after UseFontConfigFile drops it.
  if (!state.catalog) state.catalog = std::make_unique<Catalog>(state.config_file);
  return *state.catalog;
}

FMFontStyle StyleOf(const Face& face) {
  // Bit 1 is bold, for weights from FC_WEIGHT_BOLD up, and bit 2 is italic, for any slant other
  // than roman; a bold oblique face gives 3.
  return static_cast<FMFontStyle>((face.weight >= FC_WEIGHT_BOLD ? 1 : 0) | (face.slant != FC_SLANT_ROMAN ? 2 : 0));
}

// How far a face is from the style asked for: slant first, then weight, then width.
long Distance(const Face& face, FMFontStyle style) {
  const bool italic = (style & 2) != 0;
  const int weight = (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  const long slant_miss = (face.slant != FC_SLANT_ROMAN) != italic ? 1 : 0;
  // A slant mismatch outweighs any weight gap. For example, for style 1 (bold), a roman face at
  // FC_WEIGHT_BOLD with normal width scores 0, and an italic one scores 1000000.
  return slant_miss * 1000000 + std::labs(face.weight - weight) * 1000 + std::labs(face.width - FC_WIDTH_NORMAL);
}

std::optional<std::size_t> Nearest(Catalog& catalog, const Family& family, FMFontStyle style) {
  std::optional<std::size_t> best;
  for (std::size_t face : family.faces) {
    // Family entries are 0-based face indices, hence the +1 to make a font number; a strict <
    // keeps the earliest face on ties.
    if (!best || Distance(*catalog.face(face + 1), style) < Distance(*catalog.face(*best + 1), style)) best = face;
  }
  return best;
}

const NameRecord* FindName(const Face& face, FontNameCode code, FontPlatformCode platform, FontScriptCode script,
                           FontLanguageCode language) {
  for (const NameRecord& record : face.names) {
    if (record.code == code && record.platform == platform && record.script == script && record.language == language)
      return &record;
  }
  return nullptr;
}

}  // namespace

// What the library's table points to; libvantorel_platform.so defines the functions of fonts.h,
// which load this library and call these.
namespace loaded {

// Declared early because FMGetFontFamilyFile uses it.
OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily number, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsic_style);

void UseFontConfigFile(std::optional<std::string> path) {
  FontState& state = State();
  state.config_file = std::move(path);
  // Numbers handed out before can name different fonts once the catalog is rebuilt from the new
  // configuration.
  state.catalog.reset();
}

std::vector<FontMenuEntry> SystemFontMenuEntries() {
  std::vector<FontMenuEntry> entries;
  const auto& families = Fonts().families();
  entries.reserve(families.size());
  for (std::size_t i = 0; i < families.size(); ++i)
    entries.push_back({families[i].name, static_cast<FMFontFamily>(i + 1), 0});
  return entries;
}

OSStatus FMGetFontFamilyName(FMFontFamily number, std::string* name) {
  const Family* family = Fonts().family(number);
  if (!family) return kFMInvalidFontFamilyErr;
  if (!name) return paramErr;
  *name = family->name;
  return noErr;
}

OSStatus FMGetFontFamilyFile(FMFontFamily number, FMFontStyle style, std::string* file) {
  FMFont font = kInvalidFont;
  // The file is the one for the face nearest the style, not necessarily an exact match.
  if (const OSStatus status = FMGetFontFromFontFamilyInstance(number, style, &font, nullptr); status != noErr)
    return status;
  if (!file) return paramErr;
  *file = Fonts().face(font)->file;
  return noErr;
}

OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily number, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsic_style) {
  Catalog& catalog = Fonts();
  const Family* family = catalog.family(number);
  if (!family) return kFMInvalidFontFamilyErr;
  if (!font) return paramErr;
  const std::optional<std::size_t> face = Nearest(catalog, *family, style);
  // Only an empty family gives no face; List never creates one.
  if (!face) return kFMInvalidFontFamilyErr;
  *font = static_cast<FMFont>(*face + 1);
  if (intrinsic_style) *intrinsic_style = StyleOf(*catalog.face(*font));
  return noErr;
}

OSStatus FMGetFontFormat(FMFont font, OSType* format) {
  const Face* face = Fonts().face(font);
  if (!face) return kFMInvalidFontErr;
  if (!format) return paramErr;
  const std::string& name = face->format;
  if (name == "TrueType") {
    *format = kFMTrueTypeFontTechnology;
  } else if (name == "Type 1" || name == "CID Type 1") {
    *format = kFMPostScriptFontTechnology;
  } else if (name == "CFF") {
    *format = kFMOpenTypeCFFFontTechnology;
  } else if (name == "PCF" || name == "BDF" || name == "Windows FNT") {
    *format = kFMBitmapFontTechnology;
  } else {
    // An empty format, when fontconfig gave none, also ends here.
    return kFMUnknownFontFormatErr;
  }
  return noErr;
}

OSStatus FMGetFontTable(FMFont font, OSType tag, std::size_t offset, std::size_t length, void* buffer,
                        std::size_t* actual_length) {
  Catalog& catalog = Fonts();
  Face* face = catalog.face(font);
  if (!face) return kFMInvalidFontErr;
  // With no buffer, 'head' is answered from the length cached by Read, without opening the file
  // again.
  if (!buffer && tag == FourCC("head")) {  // the size that menus ask for, kept from the first read
    if (!catalog.Read(*face)) return kFMFontTableAccessErr;
    if (actual_length) *actual_length = face->head_length;
    return noErr;
  }
  FT_Face ft = catalog.Open(*face);
  if (!ft) return kFMFontTableAccessErr;
  FT_ULong size = 0;
  // A missing table counts as size 0: nothing is copied, and the result is noErr with
  // *actual_length 0.
  if (FT_Load_Sfnt_Table(ft, tag, 0, nullptr, &size) != 0) size = 0;
  OSStatus status = noErr;
  if (buffer && offset < size) {
    // Copies at most what lies past offset; for example, a 100-byte table with offset 90 and
    // length 50 copies 10 bytes.
    FT_ULong count = std::min<FT_ULong>(length, size - offset);
    if (FT_Load_Sfnt_Table(ft, tag, static_cast<FT_Long>(offset), static_cast<FT_Byte*>(buffer), &count) != 0)
      status = kFMFontTableAccessErr;
  }
  FT_Done_Face(ft);
  // This reports the whole table's size, not the number of bytes copied.
  if (actual_length) *actual_length = size;
  return status;
}

OSStatus ATSUFindFontName(FMFont font, FontNameCode code, FontPlatformCode platform, FontScriptCode script,
                          FontLanguageCode language, std::size_t max_length, std::string* name) {
  Catalog& catalog = Fonts();
  Face* face = catalog.face(font);
  if (!face) return kATSUInvalidFontErr;
  if (!name) return paramErr;
  // An unreadable face has no name records, so it ends with kATSUNoFontNameErr.
  catalog.Read(*face);
  const NameRecord* record = FindName(*face, code, platform, script, language);
  if (!record) return kATSUNoFontNameErr;
  *name = record->bytes.substr(0, max_length);
  return noErr;
}

OSStatus ATSUFindFontFromName(std::string_view name, FontNameCode code, FontPlatformCode platform,
                              FontScriptCode script, FontLanguageCode language, FMFont* font) {
  if (!font) return paramErr;
  Catalog& catalog = Fonts();
  const auto holds = [&](Face& face) {
    if (!catalog.Read(face)) return false;
    const NameRecord* record = FindName(face, code, platform, script, language);
    // The name must equal the record's raw bytes exactly, encoding included.
    return record && record->bytes == name;
  };
  // Fonts whose fontconfig full name is the name are read first: most searches end there
  // without opening every font file.
  const auto listed = [&](const Face& face) {
    return std::find(face.full_names.begin(), face.full_names.end(), name) != face.full_names.end();
  };
  std::optional<FMFont> found;
  // Listed faces are tried first and the rest second; within each pass the lowest font number
  // wins.
  for (FMFont n = 1; n <= catalog.face_count() && !found; ++n) {
    if (listed(*catalog.face(n)) && holds(*catalog.face(n))) found = n;
  }
  for (FMFont n = 1; n <= catalog.face_count() && !found; ++n) {
    if (!listed(*catalog.face(n)) && holds(*catalog.face(n))) found = n;
  }
  if (!found) return kATSUInvalidFontErr;
  *font = *found;
  return noErr;
}

}  // namespace loaded
}  // namespace pf

// The exported entry point, resolved by name; it returns one static table whose field order must
// follow FontModule's.
extern "C" __attribute__((visibility("default"))) const pf::FontModule* VantorelFontModule() {
  using namespace pf::loaded;
  static const pf::FontModule kModule{pf::kFontModuleVersion,     &UseFontConfigFile,
                                      &SystemFontMenuEntries,     &FMGetFontFamilyName,
                                      &FMGetFontFamilyFile,       &FMGetFontFromFontFamilyInstance,
                                      &FMGetFontFormat,           &FMGetFontTable,
                                      &ATSUFindFontName,          &ATSUFindFontFromName};
  return &kModule;
}
