#include "certverify/certificate_pins.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "certverify/unique_fd.h"

namespace certverify {
namespace {

constexpr char kPinsRelative[] = "vantorel/certverify/pins";
constexpr char kCorruptSuffix[] = ".corrupt";
constexpr std::size_t kFingerprintLength = 32 * 3 - 1;  // "AB:CD:..." of 32 bytes

bool IsFingerprint(const std::string& text) {
  if (text.size() != kFingerprintLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool ok = i % 3 == 2 ? c == ':' : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (!ok) return false;
  }
  return true;
}

// One "host port fingerprint" line; false when it is not one.
bool ParseLine(const std::string& line, std::string* host, std::uint16_t* port, std::string* fingerprint) {
  std::istringstream fields(line);
  std::string portText, extra;
  if (!(fields >> *host >> portText >> *fingerprint) || (fields >> extra)) return false;
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long value = std::stoul(portText);
  if (value > 65535) return false;
  *port = static_cast<std::uint16_t>(value);
  return IsFingerprint(*fingerprint);
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool CertificatePins::Pinnable(const std::string& host) {
  if (host.empty()) return false;
  for (const char c : host) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '#') return false;
  }
  return true;
}

std::optional<std::filesystem::path> CertificatePins::DefaultFile() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return std::filesystem::path(config) / kPinsRelative;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return std::filesystem::path(home) / ".config" / kPinsRelative;
  return std::nullopt;
}

CertificatePins CertificatePins::Load(const std::filesystem::path& file, std::string* note) {
  CertificatePins pins;
  pins.file_ = file;
  std::ifstream in(file);
  if (!in) {
    if (errno != ENOENT) *note = ErrnoText(file.string());
    return pins;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::string host, fingerprint;
    std::uint16_t port = 0;
    if (!ParseLine(line, &host, &port, &fingerprint)) {
      pins.pins_.clear();
      std::error_code error;
      const std::filesystem::path aside = file.string() + kCorruptSuffix;
      std::filesystem::rename(file, aside, error);
      *note = file.string() + " is not a pin file; " +
              (error ? "it could not be moved aside: " + error.message() : "moved aside to " + aside.string());
      return pins;
    }
    pins.pins_[{host, port}] = fingerprint;
  }
  return pins;
}

std::optional<std::string> CertificatePins::Find(const std::string& host, std::uint16_t port) const {
  const auto found = pins_.find({host, port});
  if (found == pins_.end()) return std::nullopt;
  return found->second;
}

void CertificatePins::Set(const std::string& host, std::uint16_t port, std::string fingerprint) {
  if (!Pinnable(host)) return;
  pins_[{host, port}] = std::move(fingerprint);
}

bool CertificatePins::Save(std::string* error) const {
  const std::filesystem::path folder = file_.parent_path();
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    *error = folder.string() + ": " + made.message();
    return false;
  }
  ::chmod(folder.c_str(), 0700);

  std::string text = "# host port SHA-256 of the device certificate trusted on first contact\n";
  for (const auto& [key, fingerprint] : pins_)
    text += key.first + " " + std::to_string(key.second) + " " + fingerprint + "\n";

  std::string temporary = (folder / ".pins.XXXXXX").string();
  const UniqueFd fd(::mkstemp(temporary.data()));  // mode 0600
  if (!fd.valid()) {
    *error = ErrnoText(temporary);
    return false;
  }
  bool written = ::fchmod(fd.get(), 0600) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && ::fsync(fd.get()) == 0 && ::rename(temporary.c_str(), file_.c_str()) == 0;
  if (!written) {
    *error = ErrnoText(file_.string());
    ::unlink(temporary.c_str());
  }
  return written;
}

}  // namespace certverify
