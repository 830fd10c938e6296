#pragma once
// The program's strings table: <resources>/<language>.lproj/Localizable.strings, lines of
// "English text" = "translation"; with the English text as the key and as the fallback.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace certverify {

class LocalizedStrings {
 public:
  LocalizedStrings() = default;
  explicit LocalizedStrings(std::map<std::string, std::string> table) : table_(std::move(table)) {}

  // Loads the table of the first language that has one (then "en"); an empty table when none
  // does. A malformed table is skipped with *error naming it.
  static LocalizedStrings Load(const std::filesystem::path& resources, const std::vector<std::string>& languages,
                               std::string* error);

  // Parses the text of a strings table; nullopt with *error set when it is malformed.
  static std::optional<std::map<std::string, std::string>> Parse(const std::string& text, std::string* error);

  std::string Get(const std::string& key) const;

 private:
  std::map<std::string, std::string> table_;
};

// <directory of the executable>/../share/certverify
std::filesystem::path ProgramResourceDirectory();

// The user's languages, most preferred first, from the locale environment ("de_DE", "de", ...).
std::vector<std::string> PreferredLanguages();

}  // namespace certverify
