#include "framework/ppd_text_encoding.h"

#include <strings.h>

#include <cstring>

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// libcups converts translation texts to UTF-8 while it reads a PPD, by its own reading of
// LanguageEncoding (case-insensitive, ISO Latin-1 when there is none, unknown names copied
// unchanged). To read them as the PPD's bytes in the exact encoding above, that conversion is
// undone first.
struct CupsTextReading {
  bool converted = false;                  // false: the text holds the PPD's own bytes
  std::optional<pf::TextEncoding> source;  // what libcups converted from, when we can undo it
};

CupsTextReading CupsReadingOf(const char* language_encoding) {
  using pf::TextEncoding;
  if (!language_encoding) return {true, TextEncoding::ISOLatin1};
  struct Known {
    const char* name;
    std::optional<TextEncoding> source;
  };
  static const Known kKnown[] = {
      {"ISOLatin1", TextEncoding::ISOLatin1},   {"WindowsANSI", TextEncoding::WindowsLatin1},
      {"JIS83-RKSJ", TextEncoding::MacJapanese}, {"MacStandard", TextEncoding::MacRoman},
      {"ISOLatin2", std::nullopt},              {"ISOLatin5", std::nullopt},
  };
  for (const Known& k : kKnown) {
    if (strcasecmp(language_encoding, k.name) == 0) return {true, k.source};
  }
  return {false, std::nullopt};
}

bool IsAscii(const char* text) {
  for (; *text; ++text) {
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  }
  return true;
}

const char* LanguageEncodingOf(ppd_file_t* ppd) {
  ppd_attr_t* attr = ppd ? ppdFindAttr(ppd, "LanguageEncoding", nullptr) : nullptr;
  return attr ? attr->value : nullptr;
}

}  // namespace

pf::TextEncoding TextEncodingForLanguageEncoding(const char* language_encoding) {
  using pf::TextEncoding;
  if (!language_encoding) return TextEncoding::MacRoman;
  if (std::strcmp(language_encoding, "ISOLatin1") == 0) return TextEncoding::ISOLatin1;
  if (std::strcmp(language_encoding, "WindowsANSI") == 0) return TextEncoding::WindowsLatin1;
  if (std::strcmp(language_encoding, "JIS83-RKSJ") == 0) return TextEncoding::MacJapanese;
  if (std::strcmp(language_encoding, "UTF-8") == 0 || std::strcmp(language_encoding, "UTF8") == 0) {
    return TextEncoding::UTF8;
  }
  return TextEncoding::MacRoman;
}

pf::TextEncoding PPDTextEncoding(ppd_file_t* ppd) { return TextEncodingForLanguageEncoding(LanguageEncodingOf(ppd)); }

std::optional<std::string> PPDTextToUTF8(ppd_file_t* ppd, const char* text) {
  if (!text) return std::nullopt;
  // Every encoding above reads the ASCII bytes alike, whatever libcups did with them.
  if (IsAscii(text)) return std::string(text);
  const char* language_encoding = LanguageEncodingOf(ppd);
  const pf::TextEncoding wanted = TextEncodingForLanguageEncoding(language_encoding);
  const CupsTextReading reading = CupsReadingOf(language_encoding);
  if (!reading.converted) return pf::DecodeText(text, wanted);
  if (reading.source == wanted) return std::string(text);
  if (!reading.source) return std::nullopt;
  std::optional<std::string> bytes = pf::EncodeText(text, *reading.source);
  if (!bytes) return std::nullopt;
  return pf::DecodeText(*bytes, wanted);
}
