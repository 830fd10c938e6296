/*
 * Keeps a per-user pin file of host, port and certificate fingerprint. It is read under a shared
 * lock of its folder and rewritten whole under an exclusive one. Read and Update both go through
 * OpenFolder, which opens, checks and locks the folder, then Load, which reads the file relative
 * to that folder descriptor and hands the text to Parse. Parse keeps every line in lines_ and the
 * pins in pins_; Set and Find work on pins_. Text rebuilds the file from both, and ReplaceFile
 * writes it to a temporary name and renames it over the file while the lock is still held.
 */
#include "certverify/certificate_pins.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <system_error>

#include "certverify/printer_connection.h"
#include "certverify/unique_fd.h"

namespace certverify {
namespace {

// Joined to the configuration folder that DefaultFile picks; the pin file's parent is the folder
// that gets checked and locked.
constexpr char kPinsRelative[] = "vantorel/certverify/pins";
constexpr char kHeader[] = "# host port SHA-256 of the device certificate trusted on first contact";
// Lives inside the pin folder, so the final renameat stays within one directory.
constexpr char kTemporaryName[] = ".pins.new";  // one writer at a time: the folder is locked
// Two hex digits per byte and a colon between bytes: 32 * 3 - 1 = 95 characters, the form
// Sha256Fingerprint produces.
constexpr std::size_t kFingerprintLength = 32 * 3 - 1;  // "AB:CD:..." of 32 bytes
// Compared with fstat's size before any read, so an oversized file is refused without being read;
// 4 MiB.
constexpr off_t kMaxFileBytes = 4 * 1024 * 1024;

bool IsFingerprint(const std::string& text) {
  if (text.size() != kFingerprintLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Every third character (index 2, 5, 8, ...) must be a colon and the rest upper-case hex
    // digits, so a lower-case "ab:..." fails.
    const bool ok = i % 3 == 2 ? c == ':' : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (!ok) return false;
  }
  return true;
}

// One "host port fingerprint" line; false when it is not one.
bool ParseLine(const std::string& line, std::string* host, std::uint16_t* port, std::string* fingerprint) {
  std::istringstream fields(line);
  std::string portText, extra;
  // Exactly three whitespace-separated fields; a fourth field makes the line no pin.
  if (!(fields >> *host >> portText >> *fingerprint) || (fields >> extra)) return false;
  // Five digits at most and nothing else, so stoul below can neither throw nor overflow; "00631"
  // passes and is read as 631, while "-1" and "+631" fail.
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long value = std::stoul(portText);
  // Five digits can still exceed the port range, e.g. "70000".
  if (value > 65535) return false;
  *port = static_cast<std::uint16_t>(value);
  // The host must also pass the connection rule, so a line that Set would refuse is not loaded
  // either.
  return CertificatePins::Pinnable(*host) && IsFingerprint(*fingerprint);
}

// Uses errno as the failing call left it, so it must run before anything else can change errno.
std::string ErrnoText(const std::filesystem::path& path) { return path.string() + ": " + std::strerror(errno); }

// Why a folder or file that should be this user's own private one is not; empty when it is.
std::string Unprivate(const struct stat& info, const std::filesystem::path& path, bool folder) {
  // Type first, then the owner (compared with the effective user), then the group and other write
  // bits; read bits are not checked.
  if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
    return path.string() + (folder ? " is not a directory" : " is not a regular file");
  if (info.st_uid != ::geteuid()) return path.string() + " belongs to another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return path.string() + " is writable by others";
  return {};
}

// The pin file's folder, checked and locked (LOCK_SH or LOCK_EX); with `make`, made (0700) when
// missing. The lock holds while the descriptor is open.
bool OpenFolder(const std::filesystem::path& folder, bool make, int lock, UniqueFd* fd, std::string* problem) {
  if (make) {
    std::error_code ignored;
    // Only the final folder is made, with mode 0700; failures making its parents are ignored here
    // and surface as the mkdir or open error below.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // EEXIST is accepted because the checks after open decide whether an existing folder is
    // usable.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      *problem = ErrnoText(folder);
      return false;
    }
  }
  // O_NOFOLLOW refuses a symbolic link as the folder itself, and fstat on this descriptor checks
  // the very directory that then gets locked.
  UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.valid()) {
    *problem = errno == ENOTDIR || errno == ELOOP ? folder.string() + " is not a directory" : ErrnoText(folder);
    return false;
  }
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0) {
    *problem = ErrnoText(folder);
    return false;
  }
  if (*problem = Unprivate(info, folder, true); !problem->empty()) return false;
  // flock can be interrupted by a signal while it waits for another holder; it is retried until it
  // succeeds or fails for another reason.
  while (::flock(opened.get(), lock) != 0) {
    if (errno != EINTR) {
      *problem = ErrnoText(folder);
      return false;
    }
  }
  *fd = std::move(opened);
  return true;
}

// The whole file `name` in the folder; an empty text when it is missing.
bool ReadPrivateFile(int folder, const std::filesystem::path& file, std::string* text, std::string* problem) {
  // Not following a link, and not waiting on a pipe: neither is a pin file.
  UniqueFd fd(::openat(folder, file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    // A missing pin file is an empty store: success with no text.
    if (errno == ENOENT) return true;
    *problem = errno == ELOOP ? file.string() + " is not a regular file" : ErrnoText(file);
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    *problem = ErrnoText(file);
    return false;
  }
  if (*problem = Unprivate(info, file, false); !problem->empty()) return false;
  if (info.st_size > kMaxFileBytes) {
    *problem = file.string() + " is too large for a pin file";
    return false;
  }
  char buffer[4096];
  // Reads to end of file rather than relying on st_size, appending each chunk; EINTR restarts the
  // read.
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *problem = ErrnoText(file);
      return false;
    }
    if (got == 0) return true;
    text->append(buffer, static_cast<std::size_t>(got));
  }
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `text` whole beside the file and renames it over the file.
bool ReplaceFile(int folder, const std::filesystem::path& file, const std::string& text, std::string* problem) {
  ::unlinkat(folder, kTemporaryName, 0);  // left by a check that ended while writing
  // O_EXCL makes the open fail when the temporary name exists, hence the unlink just before it.
  UniqueFd fd(::openat(folder, kTemporaryName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  // fchmod sets exactly 0600 because the umask can clear bits of the open mode. fsync runs before
  // renameat so the text is on disk before the new name replaces the old file. Any failing step
  // stops the chain, and errno names its cause.
  bool written = fd.valid() && ::fchmod(fd.get(), 0600) == 0 && WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0 &&
                 ::renameat(folder, kTemporaryName, folder, file.filename().c_str()) == 0;
  // A failed write leaves the old pin file as it was and removes the temporary one.
  if (!written) {
    *problem = ErrnoText(file);
    ::unlinkat(folder, kTemporaryName, 0);
  }
  return written;
}

// Reads the pins of the file in the locked folder.
bool Load(int folder, const std::filesystem::path& file, CertificatePins* pins, std::string* problem,
          std::vector<std::string>* skipped) {
  std::string text;
  if (!ReadPrivateFile(folder, file, &text, problem)) return false;
  *pins = CertificatePins::Parse(text, file, skipped);
  return true;
}

}  // namespace

// Delegates to the host rule of printer_connection.h.
bool CertificatePins::Pinnable(const std::string& host) { return IsHostText(host); }

std::optional<std::filesystem::path> CertificatePins::DefaultFile() {
  // Only an absolute path counts; a relative or empty value falls through to HOME, and an unusable
  // HOME gives nullopt.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return std::filesystem::path(config) / kPinsRelative;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return std::filesystem::path(home) / ".config" / kPinsRelative;
  return std::nullopt;
}

CertificatePins CertificatePins::Parse(const std::string& text, const std::filesystem::path& file,
                                       std::vector<std::string>* skipped) {
  CertificatePins pins;
  std::istringstream in(text);
  std::string line;
  // Numbers start at 1 and count every line, blank and comment lines included, so each note points
  // at the right line.
  for (int number = 1; std::getline(in, line); ++number) {
    Line entry{line, std::nullopt};
    std::string host, fingerprint;
    std::uint16_t port = 0;
    // Blank and '#' lines stay plain text lines; every line, pin or not, is appended to lines_ so
    // Text can reproduce the file.
    if (!line.empty() && line.front() != '#') {
      if (ParseLine(line, &host, &port, &fingerprint)) {
        entry.pin = Key{host, port};
        // A host and port given twice keep the later fingerprint, since each assignment overwrites
        // the map entry; both lines still point at the same key.
        pins.pins_[*entry.pin] = fingerprint;
      } else {
        skipped->push_back(file.string() + ":" + std::to_string(number) + ": not a pin line, skipped");
      }
    }
    pins.lines_.push_back(std::move(entry));
  }
  return pins;
}

std::optional<CertificatePins> CertificatePins::Read(const std::filesystem::path& file, std::string* problem,
                                                     std::vector<std::string>* skipped) {
  UniqueFd folder;
  CertificatePins pins;
  struct stat info {};
  // A missing folder means nothing was pinned yet and is returned without making the folder; other
  // lstat errors are left for OpenFolder to report.
  if (::lstat(file.parent_path().c_str(), &info) != 0 && errno == ENOENT) return pins;  // nothing pinned yet
  if (!OpenFolder(file.parent_path(), false, LOCK_SH, &folder, problem) ||
      !Load(folder.get(), file, &pins, problem, skipped)) {
    return std::nullopt;
  }
  return pins;
}

bool CertificatePins::Update(const std::filesystem::path& file, const std::function<bool(CertificatePins&)>& change,
                             std::string* problem, std::vector<std::string>* skipped) {
  UniqueFd folder;
  CertificatePins pins;
  // The exclusive lock is taken before reading and held until ReplaceFile has renamed the new
  // file. Two concurrent updates therefore run one after the other, and neither loses the other's
  // pin.
  if (!OpenFolder(file.parent_path(), true, LOCK_EX, &folder, problem) ||
      !Load(folder.get(), file, &pins, problem, skipped)) {
    return false;
  }
  // A change that declines to write is still success, because the store was usable.
  if (!change(pins)) return true;
  return ReplaceFile(folder.get(), file, pins.Text(), problem);
}

std::optional<std::string> CertificatePins::Find(const std::string& host, std::uint16_t port) const {
  // The host must match as an exact string.
  const auto found = pins_.find({host, port});
  if (found == pins_.end()) return std::nullopt;
  return found->second;
}

void CertificatePins::Set(const std::string& host, std::uint16_t port, std::string fingerprint) {
  if (!Pinnable(host)) return;
  const Key key{host, port};
  // A new key is appended as a line at the end; an existing key keeps its position and only its
  // fingerprint changes.
  if (pins_.find(key) == pins_.end()) lines_.push_back({{}, key});
  pins_[key] = std::move(fingerprint);
}

std::string CertificatePins::Text() const {
  std::string text;
  // The header starts with '#', so Parse keeps it as a plain line; adding it only when the first
  // line differs stops a rewritten file from getting a second header.
  if (lines_.empty() || lines_.front().text != kHeader) text = std::string(kHeader) + "\n";
  std::set<Key> written;  // a host and port pinned twice is written once, with the pin that counts
  for (const Line& line : lines_) {
    if (!line.pin) {
      text += line.text + "\n";
    } else if (written.insert(*line.pin).second) {
      // Example: lines "a 631 X" then "a 631 Y" parse to pins_[{a,631}] = Y, and Text writes a
      // single "a 631 Y" in the first line's place.
      text += line.pin->first + " " + std::to_string(line.pin->second) + " " + pins_.at(*line.pin) + "\n";
    }
  }
  return text;
}

}  // namespace certverify
