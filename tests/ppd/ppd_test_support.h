#pragma once
// Shared by the PPD tests: small PPD files written on the fly and the complete mark state of a
// PPD record. Scratch folders and running programs: tests/support.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <cups/ppd.h>

#include "platform/printing/print_session.h"

namespace ppdtest {

// A minimal PPD: the header with the given LanguageEncoding line (none when empty), then `body`.
std::string MinimalPPD(const std::string& language_encoding, const std::string& body);

// Opens `path` with libcups and marks its defaults; fails the test (and returns null) on error.
pf::PPDFilePtr OpenMarked(const std::filesystem::path& path);

// Every choice with its marked flag, every option with its conflict flag and the choice libcups
// reports as marked: two equal states mean the PPD's marks are the same.
using MarkState = std::vector<std::tuple<std::string, std::string, int>>;
MarkState CaptureMarks(ppd_file_t* ppd);

std::vector<std::string> OptionKeywords(ppd_file_t* ppd);

std::filesystem::path SamplePPD(const std::string& name);

}  // namespace ppdtest
