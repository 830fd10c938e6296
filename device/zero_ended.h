#pragma once
// Values and key texts are zero-ended byte strings: they end at their first zero byte.
#include <string_view>

namespace device {

inline std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace device
