#pragma once
// What libplist cannot take, checked before the bytes reach it: it parses recursively and
// overflows the stack on deeply nested input (a hostile preference or Info.plist file), and it
// aborts on a string or key holding a zero byte.
#include <string_view>

namespace pf {

inline constexpr int kMaxPropertyListDepth = 256;

// True when the XML elements or binary containers nest at most `max_depth` deep.
// False also for a binary property list whose object table cannot be read (or has a cycle).
bool PropertyListNestingWithin(std::string_view bytes, int max_depth);

// True when a string or key holds a NUL (raw or as a character reference in XML, a zero byte or
// U+0000 in binary), or when a binary list's strings cannot be read.
bool PropertyListTextHasZero(std::string_view bytes);

}  // namespace pf
