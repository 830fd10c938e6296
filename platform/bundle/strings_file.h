#pragma once
// The strings table format of Localizable.strings: UTF-8 text of entries
//   "key" = "value";
// with /* */ and // comments, the escapes \" \\ \n \t \r and \UXXXX, and the short form "key";
// (value = key). Unquoted words (letters, digits, _ . $ : / -) may stand for quoted strings.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

using StringsTable = std::map<std::string, std::string>;

// nullopt with *error = "line N: reason" when the text is malformed. A later entry for a key wins.
std::optional<StringsTable> ParseStringsTable(std::string_view text, std::string* error);

}  // namespace pf
