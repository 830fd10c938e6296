/*
 * Keeps each exchange's spool files inside one per-user folder and reaches them only through a
 * descriptor of that folder. Every public call first checks the name, then opens and checks the
 * folder through OpenPrivateFolder, then acts with openat or unlinkat relative to it, so a name
 * never leaves the folder. Create, reopen and remove each reopen the folder and answer 0 or
 * -errno.
 */
#include "device/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace device {
namespace {

constexpr int kNameAttempts = 100;

// Opens the private folder, creating it when missing; -errno when it is missing or unsafe.
int OpenPrivateFolder(pf::UniqueFd* folder) {
  std::filesystem::path path = PrivateSpoolFolderPath();
  // EEXIST is accepted because the folder may already be there; its owner and mode are checked
  // below instead.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -errno;
  pf::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return -errno;
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return -errno;
  // Another owner or any group or other permission bit refuses the folder; for example mode 0755
  // gives -EPERM.
  if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return -EPERM;
  *folder = std::move(fd);
  return 0;
}

bool IsSpoolFileName(const std::string& name) {
  // Rejecting a slash, "." and ".." keeps openat and unlinkat inside the folder.
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// The process and a count of its spool files: unique among the exchanges of this process, and
// apart from other processes' (a name left by an ended process of the same number is skipped).
std::string NextTail() {
  static std::atomic<unsigned long> count{0};
  return std::to_string(::getpid()) + "-" + std::to_string(count++);
}

}  // namespace

std::filesystem::path PrivateSpoolFolderPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
    return std::filesystem::path(runtime) / "vantorel-mfp";
  const char* tmpdir = std::getenv("TMPDIR");
  // A relative TMPDIR is ignored, the same as a missing one.
  std::filesystem::path base = (tmpdir != nullptr && tmpdir[0] == '/') ? tmpdir : "/tmp";
  return base / ("vantorel-mfp-" + std::to_string(::geteuid()));
}

int CreateUniqueSpoolFile(const std::string& prefix, pf::UniqueFd* file, std::string* name) {
  if (!IsSpoolFileName(prefix)) return -EINVAL;
  pf::UniqueFd folder;
  if (int status = OpenPrivateFolder(&folder); status != 0) return status;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = prefix + "-" + NextTail();
    pf::UniqueFd fd(
        ::openat(folder.get(), candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) {
      *file = std::move(fd);
      *name = std::move(candidate);
      return 0;
    }
    if (errno != EEXIST) return -errno;
  }
  // Every one of the 100 candidate names was taken.
  return -EEXIST;
}

int OpenSpoolFile(const std::string& name, pf::UniqueFd* file) {
  if (!IsSpoolFileName(name)) return -EINVAL;
  pf::UniqueFd folder;
  if (int status = OpenPrivateFolder(&folder); status != 0) return status;
  pf::UniqueFd fd(::openat(folder.get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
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
