#pragma once
// libplist parses recursively and overflows the stack on deeply nested input (a hostile
// preference or Info.plist file), so the nesting is measured before the bytes reach it.
#include <string_view>

namespace pf {

inline constexpr int kMaxPropertyListDepth = 256;

// True when the XML elements or binary containers nest at most `max_depth` deep.
// False also for a binary property list whose object table cannot be read (or has a cycle).
bool PropertyListNestingWithin(std::string_view bytes, int max_depth);

}  // namespace pf
