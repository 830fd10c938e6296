#pragma once
// A fresh folder per object under the test temporary folder (testing::TempDir(): $TEST_TMPDIR,
// else $TMPDIR, else /tmp), removed with everything in it when the object goes. Safe when several
// test programs, or the plain and sanitizer builds, run at once.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

class ScratchFolder {
 public:
  ScratchFolder();  // throws std::runtime_error when the folder cannot be made
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to path()/relative (bytes as given), making the folders on the way; the file's path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// TMPDIR and XDG_RUNTIME_DIR set to a fresh scratch folder while the object lives, so that what
// spools under them (the device exchange) stays apart from tests that run at once; the old values
// come back at the end, then the folder goes.
class ScratchTmpdir {
 public:
  ScratchTmpdir();
  ~ScratchTmpdir();
  ScratchTmpdir(const ScratchTmpdir&) = delete;
  ScratchTmpdir& operator=(const ScratchTmpdir&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  static constexpr std::array<const char*, 2> kVariables = {"TMPDIR", "XDG_RUNTIME_DIR"};
  ScratchFolder folder_;
  std::array<std::optional<std::string>, 2> saved_;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace test_support
