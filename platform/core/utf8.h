#pragma once
#include <string_view>

namespace pf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// (glibc's iconv lets code points above U+10FFFF through, so it is no check on its own.)
bool IsValidUtf8(std::string_view text);

}  // namespace pf
