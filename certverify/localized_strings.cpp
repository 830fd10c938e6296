#include "certverify/localized_strings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace certverify {
namespace {

// A single cursor at_ walks text_. failed_ records an unterminated block comment, because
// SkipBlanksAndComments has no return value to report it.
class StringsParser {
 public:
  explicit StringsParser(const std::string& text) : text_(text) {}

  std::optional<std::map<std::string, std::string>> Run(std::string* error) {
    std::map<std::string, std::string> table;
    // Skipping before each test lets the loop end on trailing blanks or comments instead of
    // reading a bogus entry.
    for (SkipBlanksAndComments(); at_ < text_.size(); SkipBlanksAndComments()) {
      std::string key, value;
      if (!ReadQuoted(&key) || !Expect('=') || !ReadQuoted(&value) || !Expect(';')) {
        *error = "malformed entry near line " + std::to_string(Line());
        return std::nullopt;
      }
      // A repeated key keeps the later value.
      table[key] = value;
    }
    // Reached only when the unterminated comment lies between entries. Inside an entry, the jump
    // to the end makes Expect fail first, and the error reads as a malformed entry.
    if (failed_) {
      *error = "unterminated comment near line " + std::to_string(Line());
      return std::nullopt;
    }
    return table;
  }

 private:
  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
        ++at_;
      } else if (text_.compare(at_, 2, "//") == 0) {
        // A line comment stops at its newline, which the blank branch then consumes, or at the end
        // of the text when there is none.
        at_ = std::min(text_.find('\n', at_), text_.size());
      } else if (text_.compare(at_, 2, "/*") == 0) {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string::npos) {
          failed_ = true;
          at_ = text_.size();
          return;
        }
        at_ = end + 2;
      } else {
        return;
      }
    }
  }

  // Skipping first lets any blanks and comments precede every token, including the opening quote
  // of a key or value.
  bool Expect(char c) {
    SkipBlanksAndComments();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool ReadQuoted(std::string* out) {
    if (!Expect('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char escaped = text_[at_++];
      out->push_back(escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped);
    }
    return false;
  }

  int Line() const { return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + at_, '\n')); }

  const std::string& text_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::optional<std::map<std::string, std::string>> LocalizedStrings::Parse(const std::string& text,
                                                                          std::string* error) {
  return StringsParser(text).Run(error);
}

LocalizedStrings LocalizedStrings::Load(const std::filesystem::path& resources,
                                        const std::vector<std::string>& languages, std::string* error) {
  // For {"de_DE", "de"} the candidates are de_DE, de, en. "en" is appended even when already
  // listed, which only costs a second read.
  std::vector<std::string> candidates = languages;
  candidates.push_back("en");
  for (const std::string& language : candidates) {
    const std::filesystem::path file = resources / (language + ".lproj") / "Localizable.strings";
    std::ifstream in(file, std::ios::binary);
    // A missing table is skipped silently. Only a malformed one sets *error, and a later malformed
    // table overwrites the earlier message.
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    // The first table that parses wins, so a malformed preferred table falls through to the next
    // language.
    if (auto table = Parse(text.str(), &why)) return LocalizedStrings(std::move(*table));
    *error = "ignoring the strings table " + file.string() + ": " + why;
  }
  // With no usable table, every Get returns its key.
  return LocalizedStrings();
}

std::string LocalizedStrings::Get(const std::string& key) const {
  const auto found = table_.find(key);
  // A key with no translation is returned unchanged, as the English text.
  return found != table_.end() ? found->second : key;
}

std::filesystem::path ProgramResourceDirectory() {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  // An empty path makes Load look for <language>.lproj relative to the working directory.
  if (failed) return {};
  return executable.parent_path().parent_path() / "share" / "certverify";
}

namespace {

// The locale names the messages follow, as gettext reads them: LANGUAGE (a list separated by
// colons) when set, else the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string MessagesLocales() {
  // Only the first variable that is set and non-empty counts. LANGUAGE="fr:de" yields both names,
  // but LC_ALL is then ignored.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  }
  return "";
}

// "de_CH.UTF-8@euro" and its less specific variants, most specific first: every combination of
// territory, codeset and modifier that the name has, down to the bare language "de".
void AddLocaleVariants(std::string_view locale, std::vector<std::string>* languages) {
  // The name is split from the right, keeping each separator: "de_CH.UTF-8@euro" gives modifier
  // "@euro", codeset ".UTF-8", territory "_CH", language "de".
  const std::size_t modifierAt = locale.find('@');
  const std::string_view modifier = modifierAt == std::string_view::npos ? "" : locale.substr(modifierAt);
  locale = locale.substr(0, modifierAt);
  const std::size_t codesetAt = locale.find('.');
  const std::string_view codeset = codesetAt == std::string_view::npos ? "" : locale.substr(codesetAt);
  locale = locale.substr(0, codesetAt);
  const std::size_t territoryAt = locale.find('_');
  const std::string_view territory = territoryAt == std::string_view::npos ? "" : locale.substr(territoryAt);
  const std::string_view language = locale.substr(0, territoryAt);
  // A name with no language part, such as "_CH" or an empty segment, adds nothing.
  if (language.empty()) return;
  constexpr unsigned kCodeset = 1, kTerritory = 2, kModifier = 4;
  const unsigned present = (codeset.empty() ? 0u : kCodeset) | (territory.empty() ? 0u : kTerritory) |
                           (modifier.empty() ? 0u : kModifier);
  // Counts masks from 7 down to 0, keeping those made only of parts the name has. For
  // "de_DE.UTF-8" (present 3) this gives de_DE.UTF-8, de_DE, de.UTF-8, de. The break at 0 comes
  // before the unsigned decrement could wrap.
  for (unsigned parts = kCodeset | kTerritory | kModifier;; --parts) {
    if ((parts & ~present) == 0) {
      std::string variant(language);
      if (parts & kTerritory) variant += territory;
      if (parts & kCodeset) variant += codeset;
      if (parts & kModifier) variant += modifier;
      // An already listed variant keeps its earlier position, so "de_DE:de" lists "de" once.
      if (std::find(languages->begin(), languages->end(), variant) == languages->end()) {
        languages->push_back(std::move(variant));
      }
    }
    if (parts == 0) break;
  }
}

}  // namespace

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> languages;
  const std::string locales = MessagesLocales();
  // Using <= visits a trailing empty segment. An empty variable gives one empty segment, which
  // AddLocaleVariants drops.
  for (std::size_t start = 0; start <= locales.size();) {
    std::size_t end = locales.find(':', start);
    if (end == std::string::npos) end = locales.size();
    const std::string_view locale = std::string_view(locales).substr(start, end - start);
    // C and POSIX have no translation, so they add nothing and Load falls back to "en".
    if (locale != "C" && locale != "POSIX" && !locale.starts_with("C.")) AddLocaleVariants(locale, &languages);
    start = end + 1;
  }
  return languages;
}

}  // namespace certverify
