#pragma once
// The device certificates this user trusted on first contact, one per host and port. A device
// that presents a self-signed or unknown-issuer certificate is trusted the first time and its
// certificate's SHA-256 fingerprint recorded; a later, different certificate at that host and
// port is not trusted silently (the controller treats it like a date failure), and accepting it
// in the trust panel replaces the record.
//
// The file holds one "host port fingerprint" line per device ('#' lines are comments). A line
// that is not such a line is skipped, reported and kept as it is; the pins around it hold.
// The pins count only when they can be known to be this user's own: the folder must be a
// directory and the file a regular file (no symbolic link), both of this user and writable by
// no one else; otherwise the store is unusable and no certificate is trusted on its own word.
// Changes are made under an exclusive lock of the folder, on the file as it is then: read
// again, changed, written whole to a temporary file (mode 0600) and renamed over it, so checks
// running at once each keep their pin.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace certverify {

class CertificatePins {
 public:
  // $XDG_CONFIG_HOME/vantorel/certverify/pins, else $HOME/.config/vantorel/certverify/pins;
  // nullopt when neither variable is set.
  static std::optional<std::filesystem::path> DefaultFile();

  // The pins of the file (none when it is missing), read under a shared lock; nullopt with
  // *problem when the folder or file is not this user's own private one or cannot be read.
  // *skipped gets one note per line that is not a pin ("<file>:<n>: not a pin line, skipped").
  static std::optional<CertificatePins> Read(const std::filesystem::path& file, std::string* problem,
                                             std::vector<std::string>* skipped);

  // Locks the folder (making it, mode 0700, when missing), reads the file again, lets `change`
  // look at and change the pins, and writes them when it returns true. False with *problem when
  // the store is unusable or the file could not be written.
  static bool Update(const std::filesystem::path& file, const std::function<bool(CertificatePins&)>& change,
                     std::string* problem, std::vector<std::string>* skipped);

  // The pins of a pin file's text; *skipped as for Read, naming `file`.
  static CertificatePins Parse(const std::string& text, const std::filesystem::path& file,
                               std::vector<std::string>* skipped);

  // A host that a line can hold and a connection be made to (printer_connection.h's rule).
  static bool Pinnable(const std::string& host);

  std::optional<std::string> Find(const std::string& host, std::uint16_t port) const;
  // Ignores a host that is not Pinnable.
  void Set(const std::string& host, std::uint16_t port, std::string fingerprint);

  // The text Update writes: a header comment, then the lines as read (comments and lines that
  // are no pin as they were, each pin once with its value now), then the pins set since.
  std::string Text() const;

 private:
  using Key = std::pair<std::string, std::uint16_t>;
  struct Line {
    std::string text;        // as read, for the lines that are no pin
    std::optional<Key> pin;  // a pin line, written from pins_
  };

  std::vector<Line> lines_;
  std::map<Key, std::string> pins_;
};

}  // namespace certverify
