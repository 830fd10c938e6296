/*
 * Splits a printer URI into scheme, user part, host, port and resource, each cut to a maximum
 * length. Text starting "//" is taken as ipp. Text whose part before the first colon holds '.' or
 * '/', or has nothing after the colon, is a bare host with http and port 631 unless given.
 * Otherwise the part before the colon is the scheme; without "//" after it, the remainder becomes
 * the resource. ReadDecimal saturates, so a long port cannot overflow.
 */
#include "certverify/printer_uri.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <strings.h>

namespace certverify {
namespace {

constexpr std::int32_t kBareHostDefaultPort = 631;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

std::string Cut(std::string_view text, std::size_t maxLength) { return std::string(text.substr(0, maxLength)); }

// Reads the leading decimal digits of text into *value (saturating rather than overflowing);
// returns how many characters were digits.
std::size_t ReadDecimal(std::string_view text, std::int32_t* value) {
  std::int64_t number = 0;
  std::size_t length = 0;
  for (; length < text.size() && IsDecimalDigit(text[length]); ++length) {
    // Saturation keeps "99999999999" at 2147483647. No port range is checked here.
    number = std::min<std::int64_t>(number * 10 + (text[length] - '0'), std::numeric_limits<std::int32_t>::max());
  }
  *value = static_cast<std::int32_t>(number);
  return length;
}

std::int32_t DefaultPortForScheme(const std::string& scheme) {
  struct SchemePort {
    const char* scheme;
    std::int32_t port;
  };
  // Matched without regard to case; an unknown scheme gives port 0.
  static constexpr SchemePort kPorts[] = {{"http", 80}, {"https", 443}, {"ipp", 631}, {"socket", 9100}};
  for (const auto& entry : kPorts) {
    if (strcasecmp(scheme.c_str(), entry.scheme) == 0) return entry.port;
  }
  return 0;
}

// "host[/path]" optionally followed by ":port[/path]": a printer address typed without a scheme.
void SplitBareHost(std::string_view candidate, std::string_view rest, std::string* scheme, std::string* userPart,
                   std::string* host, std::int32_t* port, std::string* resource) {
  // "printer.local/queue" gives host "printer.local" and resource "/queue".
  const std::size_t slash = candidate.find('/');
  *host = Cut(candidate.substr(0, slash), kMaxURIPartLength);
  *resource = slash == std::string_view::npos ? std::string() : Cut(candidate.substr(slash), kMaxURIPartLength);
  // A rest of "631/ipp" gives port 631 and resource "/ipp", replacing the candidate's resource.
  // Digits followed by anything else keep it.
  if (!rest.empty() && IsDecimalDigit(rest.front())) {
    const std::size_t digits = ReadDecimal(rest, port);
    if (digits < rest.size() && rest[digits] == '/') *resource = Cut(rest.substr(digits), kMaxURIPartLength);
  } else {
    *port = kBareHostDefaultPort;
  }
  *scheme = "http";
  userPart->clear();
}

}  // namespace

void SplitPrinterURI(const char* uri, std::string* scheme, std::string* userPart, std::string* host,
                     std::int32_t* port, std::string* resource) {
  if (uri == nullptr || scheme == nullptr || userPart == nullptr || host == nullptr || port == nullptr ||
      resource == nullptr) {
    return;
  }
  // strnlen stops reading at kMaxURILength, so longer text is cut there.
  const std::string_view text(uri, strnlen(uri, kMaxURILength));
  std::string_view rest;
  // rest keeps the slashes so the authority branch below parses it.
  if (text.starts_with("//")) {
    *scheme = "ipp";
    rest = text;
  } else {
    const std::size_t colon = text.find(':');
    const std::string_view candidate = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (candidate.find_first_of("./") != std::string_view::npos || rest.empty()) {
      SplitBareHost(candidate, rest, scheme, userPart, host, port, resource);
      return;
    }
    *scheme = Cut(candidate, kMaxSchemeLength);
  }

  // With no "//" after the scheme, as in "printer:631", host is empty, port 0 and resource "631".
  if (!rest.starts_with("//")) {
    userPart->clear();
    host->clear();
    *port = 0;
    *resource = Cut(rest, kMaxURIPartLength);
    return;
  }
  // Any number of leading slashes is dropped.
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const std::string_view authority = rest.substr(0, rest.find('/'));
  // '@' is searched only within the authority, before the first '/', so one in the path is not
  // taken as a user part.
  const std::size_t at = authority.find('@');
  if (at != std::string_view::npos) {
    *userPart = Cut(authority.substr(0, at), kMaxURIPartLength);
    rest.remove_prefix(at + 1);
  } else {
    userPart->clear();
  }
  const std::string_view hostText = rest.substr(0, rest.find_first_of("/:"));
  *host = Cut(hostText, kMaxURIPartLength);
  rest.remove_prefix(hostText.size());
  // An explicit port overrides the scheme's default. "host:" with no digits gives port 0, and
  // after the port, what remains is the resource, "/" when nothing remains.
  if (rest.starts_with(':')) {
    rest.remove_prefix(1);
    rest.remove_prefix(ReadDecimal(rest, port));
  } else {
    *port = DefaultPortForScheme(*scheme);
  }
  *resource = rest.empty() ? std::string("/") : Cut(rest, kMaxURIPartLength);
}

}  // namespace certverify
