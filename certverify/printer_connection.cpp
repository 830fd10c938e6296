/*
 * Opens the TCP connection the certificate probe runs over. The host text is checked, resolved to
 * one IPv4 address, and connected with send and receive time-outs. The address and port are then
 * packed into the peer ID for the TLS session. Any failure after the argument check is reported as
 * kIoErr, and kParamErr only for null arguments.
 */
#include "certverify/printer_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstring>
#include <memory>

namespace certverify {
namespace {

bool ResolveIPv4(const char* host, in_addr* address) {
  if (host[0] >= '0' && host[0] <= '9') return inet_aton(host, address) != 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  // The list is freed on every return, after the address has been copied out below.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  return true;
}

bool SetTimeouts(int fd) {
  // The limit applies to each send or receive call separately, not to the whole exchange.
  const timeval timeout{kSocketTimeoutSeconds, 0};
  return setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0 &&
         setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0;
}

// 253 characters is the longest DNS name in its written form.
constexpr std::size_t kMaxHostLength = 253;

}  // namespace

bool IsHostText(const std::string& host) {
  if (host.empty() || host.size() > kMaxHostLength) return false;
  for (const char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

OSStatus ConnectToPrinter(const char* host, std::uint16_t port, UniqueFd* socket, PeerID* peerID) {
  if (host == nullptr || socket == nullptr || peerID == nullptr) return kParamErr;
  in_addr address{};
  if (!IsHostText(host) || !ResolveIPv4(host, &address)) return kIoErr;

  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The time-outs are set before connecting so that an address nobody answers on gives up after
  // the same 5 seconds instead of the kernel's minutes-long SYN retries.
  if (!fd.valid() || !SetTimeouts(fd.get())) return kIoErr;
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr = address;
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) return kIoErr;

  // The port fills four bytes after the address: port 631 gives 00 00 02 77.
  const std::uint32_t portField = htonl(port);
  std::memcpy(peerID->data(), &address.s_addr, 4);
  std::memcpy(peerID->data() + 4, &portField, 4);
  *socket = std::move(fd);
  return kNoErr;
}

}  // namespace certverify
