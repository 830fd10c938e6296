#pragma once
// The encoding of a PPD's translation texts (option and choice texts), named by its
// LanguageEncoding value and compared exactly, case included:
//   "ISOLatin1" ISO Latin-1, "WindowsANSI" Windows Latin-1, "JIS83-RKSJ" Mac Japanese,
//   "UTF-8" or "UTF8" UTF-8, anything else or none Mac Roman.
#include <optional>
#include <string>

#include <cups/ppd.h>

#include "platform/core/text_encoding.h"

pf::TextEncoding TextEncodingForLanguageEncoding(const char* language_encoding);
pf::TextEncoding PPDTextEncoding(ppd_file_t* ppd);

// One translation text of `ppd` as UTF-8, read in PPDTextEncoding(ppd); nullopt when the
// text is not valid in that encoding, and for non-ASCII texts of an "ISOLatin2" or "ISOLatin5"
// PPD, whose bytes libcups has already turned into characters that cannot be taken back.
std::optional<std::string> PPDTextToUTF8(ppd_file_t* ppd, const char* text);
