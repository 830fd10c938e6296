#pragma once
// Pascal strings (pf::Str255): one length byte followed by up to 255 bytes. The helpers here
// never write more than 255 bytes into one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/types.h"

// The bytes the length byte covers; empty for a null string.
std::string_view Str255Bytes(pf::ConstStr255Param text);

// Stores the first 255 bytes of `bytes` in `out`.
void SetStr255(pf::Str255& out, std::string_view bytes);

// A string from a Pascal string in the application's text encoding. The toolkit hands out the
// UTF-8 bytes of its texts, so that is the encoding read here. A character cut short at the
// end (the 255-byte limit falls inside it) is dropped; other malformed bytes give none, as
// does a null string.
std::optional<std::string> CFStringFromStr255(pf::ConstStr255Param text);
