#pragma once
#include <string>
#include <string_view>

namespace pf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// (glibc's iconv lets code points above U+10FFFF through, so it is no check on its own.)
bool IsValidUtf8(std::string_view text);

// The text as well-formed UTF-8 without control characters (C0, DEL, C1): each byte that starts
// no character becomes U+FFFD, control characters are dropped. For text kept in files that other
// programs read as XML, where neither may appear.
std::string CleanText(std::string_view text);

}  // namespace pf
