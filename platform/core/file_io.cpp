/*
 * Reads a whole regular file into memory, and replaces a file by writing a temporary sibling and
 * renaming it over the target. Failures are reported as std::error_code values taken from errno.
 * Descriptors are held in UniqueFd so early returns close them.
 */
#include "platform/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/core/unique_fd.h"

namespace pf {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Loops because write may store fewer bytes than asked; EINTR retries the same range, and any
// other error stops with errno left for LastError.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    error = LastError();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = LastError();
    return std::nullopt;
  }
  // Directories, pipes and devices are refused with invalid_argument before any read, so only
  // regular files are read in.
  if (!S_ISREG(info.st_mode)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      return std::nullopt;
    }
    if (got == 0) break;
    // The size is checked before appending, so the string never grows past kMaxReadFileBytes; a
    // file of exactly that size is accepted.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadFileBytes) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                         std::error_code& error) {
  error.clear();
  // mkostemp replaces the six X's in place, so the name is copied into a writable, NUL-terminated
  // buffer.
  std::string temp_name = path.string() + ".tmp-XXXXXX";
  std::vector<char> temp(temp_name.begin(), temp_name.end());
  temp.push_back('\0');
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.valid()) {
    error = LastError();
    return false;
  }
  // fchmod because mkostemp's mode is fixed at 0600 and the caller may want another one.
  const bool written = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 &&
                       ::close(fd.Release()) == 0;
  // The rename runs only after the data is synced and the descriptor closed; on any failure the
  // error comes from errno and the temporary file is unlinked.
  if (written && ::rename(temp.data(), path.c_str()) == 0) return true;
  error = LastError();
  ::unlink(temp.data());
  return false;
}

}  // namespace pf
