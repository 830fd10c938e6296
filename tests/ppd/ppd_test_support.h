#pragma once
// Shared by the PPD tests: temporary folders, small PPD files written on the fly, the complete
// mark state of a PPD record, and running a program without a shell.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <cups/ppd.h>

#include "platform/printing/print_session.h"

namespace ppdtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to a file in the folder and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// A minimal PPD: the header with the given LanguageEncoding line (none when empty), then `body`.
std::string MinimalPPD(const std::string& language_encoding, const std::string& body);

// Opens `path` with libcups and marks its defaults; fails the test (and returns null) on error.
pf::PPDFilePtr OpenMarked(const std::filesystem::path& path);

// Every choice with its marked flag, every option with its conflict flag and the choice libcups
// reports as marked: two equal states mean the PPD's marks are the same.
using MarkState = std::vector<std::tuple<std::string, std::string, int>>;
MarkState CaptureMarks(ppd_file_t* ppd);

std::vector<std::string> OptionKeywords(ppd_file_t* ppd);

// Runs argv[0] (looked up in PATH) with its output discarded; the exit status, or -1.
int RunProgram(const std::vector<std::string>& argv);
bool ProgramAvailable(const std::string& name);

std::filesystem::path SamplePPD(const std::string& name);

}  // namespace ppdtest
