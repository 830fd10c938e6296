#pragma once
// Writing C-string values into the PPD dictionary of the print settings. Values travel with
// the job as ASCII text, so a value holding any byte above 127 cannot be stored.
#include <string>
#include <string_view>

#include "platform/printing/print_session.h"

bool IsAsciiText(std::string_view text);

// A non-empty ASCII value replaces whatever `key` held; a null or empty value removes the key.
// Nothing happens without a dictionary, with a null or empty key, or for a non-ASCII value.
void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* key, const char* value);
void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const std::string& key, const char* value);
