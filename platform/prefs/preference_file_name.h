#pragma once
#include <string>
#include <string_view>

namespace pf {

// "<domain>.plist" with every byte other than A-Z a-z 0-9 . _ - written as %XX, and a leading
// '.' too, so no domain (such as ".." or "a/b") can name a hidden file or leave the folder.
std::string PreferenceFileName(std::string_view domain);

}  // namespace pf
