/*
 * Reads a request document whole with POSIX calls, refusing anything that is not a regular file or
 * that exceeds the size limit.
 */
#include "device/request_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/unique_fd.h"

namespace device {

std::optional<std::string> ReadRequestDocument(const std::filesystem::path& path) {
  if (path.empty()) return std::nullopt;
  pf::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // Directories, devices and pipes are refused; fstat serves only for the file type, not the size.
  if (!fd.valid() || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // Read one byte more than allowed, so a file that grew since fstat is still refused.
  std::string bytes(kMaxRequestDocumentBytes + 1, '\0');
  std::size_t total = 0;
  while (total < bytes.size()) {
    ssize_t got = ::read(fd.get(), bytes.data() + total, bytes.size() - total);
    // An interrupted read is retried; any other error drops the whole document.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  if (total > kMaxRequestDocumentBytes) return std::nullopt;
  bytes.resize(total);
  return bytes;
}

}  // namespace device
