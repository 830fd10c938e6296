#include "device/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace device {
namespace {

// Opens the private folder, creating it when missing; -errno when it is missing or unsafe.
int OpenPrivateFolder(pf::UniqueFd* folder) {
  std::filesystem::path path = PrivateSpoolFolderPath();
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -errno;
  pf::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return -errno;
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return -errno;
  if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return -EPERM;
  *folder = std::move(fd);
  return 0;
}

bool IsSpoolFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::filesystem::path PrivateSpoolFolderPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
    return std::filesystem::path(runtime) / "vantorel-mfp";
  const char* tmpdir = std::getenv("TMPDIR");
  std::filesystem::path base = (tmpdir != nullptr && tmpdir[0] == '/') ? tmpdir : "/tmp";
  return base / ("vantorel-mfp-" + std::to_string(::geteuid()));
}

int OpenSpoolFile(const std::string& name, bool create, pf::UniqueFd* file) {
  if (!IsSpoolFileName(name)) return -EINVAL;
  pf::UniqueFd folder;
  if (int status = OpenPrivateFolder(&folder); status != 0) return status;
  int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
  if (create) {
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) return -errno;
    flags |= O_CREAT | O_EXCL;
  }
  pf::UniqueFd fd(::openat(folder.get(), name.c_str(), flags, 0600));
  if (!fd.valid()) return -errno;
  *file = std::move(fd);
  return 0;
}

int RemoveSpoolFile(const std::string& name) {
  if (!IsSpoolFileName(name)) return -EINVAL;
  pf::UniqueFd folder;
  if (int status = OpenPrivateFolder(&folder); status != 0) return status;
  return ::unlinkat(folder.get(), name.c_str(), 0) == 0 ? 0 : -errno;
}

}  // namespace device
