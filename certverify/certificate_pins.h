#pragma once
// The device certificates this user trusted on first contact, one per host and port. A device
// that presents a self-signed or unknown-issuer certificate is trusted the first time and its
// certificate's SHA-256 fingerprint recorded; a later, different certificate at that host and
// port is not trusted silently (the controller treats it like a date failure), and accepting it
// in the trust panel replaces the record.
//
// The file holds one "host port fingerprint" line per device ('#' lines are comments). It is
// private to the user (mode 0600, in a folder of mode 0700), written whole to a temporary file
// and renamed over the old one; a file that cannot be read as such lines is moved aside to
// "<file>.corrupt" and counts as empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace certverify {

class CertificatePins {
 public:
  // $XDG_CONFIG_HOME/vantorel/certverify/pins, else $HOME/.config/vantorel/certverify/pins;
  // nullopt when neither variable is set.
  static std::optional<std::filesystem::path> DefaultFile();

  // The pins of the file; a missing file gives none. A corrupt one is moved aside and *note
  // says so; a file that cannot be read at all gives none and *note says why.
  static CertificatePins Load(const std::filesystem::path& file, std::string* note);

  // A host that a line can hold: not empty, no blank, control character or '#'. Set ignores others.
  static bool Pinnable(const std::string& host);

  std::optional<std::string> Find(const std::string& host, std::uint16_t port) const;
  void Set(const std::string& host, std::uint16_t port, std::string fingerprint);
  // Writes the file atomically (mode 0600); false with *error set when it could not.
  bool Save(std::string* error) const;

 private:
  std::filesystem::path file_;
  std::map<std::pair<std::string, std::uint16_t>, std::string> pins_;
};

}  // namespace certverify
