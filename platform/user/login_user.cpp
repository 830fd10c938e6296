/*
 * Reads the login user's full name and home folder, from the user database and, for the home
 * folder, the environment first. Both lookups ask getpwuid_r for the real user id and pass it a
 * local buffer, so each result is copied into a std::string before that buffer goes away. The
 * full-name rule is kept apart in FullNameFromGecos so it can be checked on a plain string without
 * an account.
 */
#include "platform/user/login_user.h"

#include <pwd.h>
#include <cstdlib>
#include <unistd.h>

#include <vector>

#include "platform/core/text_encoding.h"
#include "platform/core/utf8.h"

namespace pf {

std::optional<std::string> FullNameFromGecos(std::string_view gecos) {
  // find returns npos when there is no comma, and substr(0, npos) then keeps the whole field.
  std::string_view name = gecos.substr(0, gecos.find(','));
  // A field of only spaces and tabs counts as no name, the same as an empty one.
  if (name.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  if (IsValidUtf8(name)) return std::string(name);
  return DecodeText(name, TextEncoding::ISOLatin1);
}

std::optional<std::string> CopyLoginUserFullName() {
  long size_hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system sets no limit; 16384 bytes is used then.
  std::vector<char> buffer(size_hint > 0 ? static_cast<std::size_t>(size_hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
    return std::nullopt;
  return FullNameFromGecos(found->pw_gecos);
}

std::string LoginUserHome() {
  // An empty HOME counts as unset and falls through to the user database.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace pf
