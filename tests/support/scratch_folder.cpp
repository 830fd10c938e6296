/*
 * Scratch folders that remove themselves, and a scoped TMPDIR and XDG_RUNTIME_DIR override.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::path(testing::TempDir()) / "vantorel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder from " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Errors are ignored, so the destructor never throws.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::Write(const fs::path& relative, const std::string& text) const {
  const fs::path full = path_ / relative;
  fs::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
  return full;
}

ScratchTmpdir::ScratchTmpdir() {
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    // Unset variables stay nullopt, so the destructor unsets them again.
    if (const char* old = ::getenv(kVariables[i])) saved_[i] = old;
    ::setenv(kVariables[i], folder_.path().c_str(), 1);
  }
}

ScratchTmpdir::~ScratchTmpdir() {
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    if (saved_[i]) {
      ::setenv(kVariables[i], saved_[i]->c_str(), 1);
    } else {
      ::unsetenv(kVariables[i]);
    }
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopened stream yields no characters, so the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test_support
