/*
 * Creates the preferences folder one path step at a time with owner-only mode, and takes an
 * exclusive flock on an open descriptor of the folder. The lock lasts while the FolderLock's
 * descriptor stays open.
 */
#include "platform/prefs/preference_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace pf {

bool EnsurePrivateDirectory(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  std::filesystem::path partial;
  for (const auto& part : path) {
    partial /= part;
    // EEXIST is accepted for each prefix, so folders that already exist keep their mode; a plain
    // file in the way is caught by the check below.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = {errno, std::generic_category()};
      return false;
    }
  }
  if (!std::filesystem::is_directory(path, error)) {
    // is_directory reports false without an error for an existing non-directory, so an error code
    // is supplied here.
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

FolderLock::FolderLock(const std::filesystem::path& folder, std::error_code& error) {
  error.clear();
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    error = {errno, std::generic_category()};
    return;
  }
  int result;
  do {
    // flock blocks until the lock is free and is retried when a signal interrupts the wait.
    result = ::flock(fd.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    error = {errno, std::generic_category()};
    return;
  }
  // The descriptor is kept only once the lock is held; on any failure it is closed on return and
  // locked() stays false.
  fd_ = std::move(fd);
}

}  // namespace pf
