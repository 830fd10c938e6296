#pragma once
// The folder that holds the preference files: created private to the user, and locked while
// a process reads, merges and replaces a file in it, so two processes never interleave.
#include <filesystem>
#include <system_error>

#include "platform/core/unique_fd.h"

namespace pf {

// Creates every missing folder on the way with mode 0700.
bool EnsurePrivateDirectory(const std::filesystem::path& path, std::error_code& error);

class FolderLock {
 public:
  // Waits for an exclusive lock on the folder; locked() is false when the folder cannot be
  // opened (error says why; a missing folder gives std::errc::no_such_file_or_directory).
  FolderLock(const std::filesystem::path& folder, std::error_code& error);
  bool locked() const { return fd_.valid(); }

 private:
  UniqueFd fd_;  // closing it releases the lock
};

}  // namespace pf
