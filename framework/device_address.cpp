/*
 * Splits device URIs with CUPS, resolves host names to an IPv4 address or a canonical name, and
 * screens typed addresses. Both resolvers go through LookUp, which limits getaddrinfo to IPv4
 * stream results and frees the list when it leaves scope. IsDottedQuad and the key filter work on
 * the text alone.
 */
#include "framework/device_address.h"

#include <arpa/inet.h>
#include <cups/http.h>
#include <netdb.h>
#include <sys/socket.h>

#include <array>
#include <cstdio>
#include <memory>

#include "framework/controls.h"

namespace vantorel {
namespace {

struct AddrInfoFree {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoFree>;

AddrInfoList LookUp(const std::string& host, int flags) {
  if (host.empty()) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return nullptr;
  return AddrInfoList(list);
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 0x7f || c == '\0') return false;
  return true;
}

}  // namespace

std::optional<DeviceURIParts> SplitDeviceURI(std::string_view uri) {
  if (uri.empty() || uri.size() > kDeviceURIMaxLength || !IsAscii(uri)) return std::nullopt;
  const std::string text(uri);
  std::array<char, 64> scheme{};
  std::array<char, 256> user{};
  std::array<char, 256> host{};
  // One byte above the longest accepted URI, so the resource of any accepted URI fits.
  std::array<char, kDeviceURIMaxLength + 1> resource{};
  int port = 0;
  const http_uri_status_t status =
      httpSeparateURI(HTTP_URI_CODING_ALL, text.c_str(), scheme.data(), static_cast<int>(scheme.size()),
                      user.data(), static_cast<int>(user.size()), host.data(), static_cast<int>(host.size()),
                      &port, resource.data(), static_cast<int>(resource.size()));
  // Warnings (an unknown scheme, a missing resource) still give usable parts.
  if (status < HTTP_URI_STATUS_OK) return std::nullopt;
  return DeviceURIParts{scheme.data(), user.data(), host.data(), port, resource.data()};
}

std::optional<std::string> FirstIPv4Address(const std::string& host) {
  const AddrInfoList list = LookUp(host, 0);
  for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    const auto bytes = reinterpret_cast<const unsigned char*>(&address->sin_addr.s_addr);
    char dotted[INET_ADDRSTRLEN];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return std::string(dotted);
  }
  return std::nullopt;
}

std::optional<std::string> OfficialHostName(const std::string& host) {
  const AddrInfoList list = LookUp(host, AI_CANONNAME);
  if (!list) return std::nullopt;
  // A resolved name with no canonical name falls back to the name as given.
  if (list->ai_canonname && *list->ai_canonname) return std::string(list->ai_canonname);
  return host;
}

bool IsDottedQuad(std::string_view text) {
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != '.') return false;
      ++at;
    }
    const std::size_t start = at;
    unsigned value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[at] - '0');
      // Checked after every digit, so the value never overflows: "256" fails at its third digit,
      // while "010" passes as 10.
      if (value > 255) return false;
      ++at;
    }
    if (at == start) return false;
  }
  // Refuses text after the fourth number: for "1.2.3.4.5" the loop ends at the fourth dot.
  return at == text.size();
}

bool AddressFieldAcceptsKey(char char_code) {
  return IsEditingKey(char_code) || char_code == '.' || (char_code >= '0' && char_code <= '9');
}

pf::OSStatus FilterAddressFieldEvent(pf::EventRef event) {
  // Paste is dropped before any key check, as pasted text would skip the per-key rule.
  if (IsPasteCommand(event)) return pf::noErr;
  if (!IsRawKeyEvent(event)) return pf::eventNotHandledErr;
  const std::optional<char> code = KeyEventCharCode(event);
  if (!code) return pf::noErr;
  return AddressFieldAcceptsKey(*code) ? pf::eventNotHandledErr : pf::noErr;
}

}  // namespace vantorel
