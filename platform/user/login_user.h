#pragma once
// The user who runs the print dialog.
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// The account's full name: the first comma-separated field of the user database's comment
// (GECOS) field for the process's real user, as UTF-8. nullopt when the account has no full
// name (empty field) or cannot be looked up. Text that is not UTF-8 is read as ISO Latin-1,
// the encoding older user databases used.
std::optional<std::string> CopyLoginUserFullName();

// The user's home folder: HOME when set, else the user database's entry; empty when neither
// is known.
std::string LoginUserHome();

// The rule alone, for one GECOS field ("Ada Lovelace,Room 1,,"); nullopt when its first field
// is empty or blank.
std::optional<std::string> FullNameFromGecos(std::string_view gecos);

}  // namespace pf
