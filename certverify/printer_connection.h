#pragma once
// The TCP connection to the printer that the certificate probe runs over.
#include <array>
#include <cstdint>
#include <string>

#include "certverify/status_codes.h"
#include "certverify/unique_fd.h"

namespace certverify {

// Send and receive time-out of the printer socket.
inline constexpr int kSocketTimeoutSeconds = 5;

// Identifies the peer to the TLS session: the IPv4 address and then the port in a 32-bit field,
// both in network byte order.
using PeerID = std::array<std::uint8_t, 8>;

// A host as a printer's URI may name it: a host name (letters, digits, '-', '_' and '.') or an
// IPv4 address, at most 253 characters. Anything else (a blank, a control character, '#', '%',
// a bracketed address) is refused rather than handed to the resolver, which would read only the
// part before it.
bool IsHostText(const std::string& host);

// Connects an IPv4 stream socket to host:port. A host that begins with a decimal digit is read as
// a dotted IPv4 address, any other is looked up by name and its first IPv4 address is used.
// Returns kNoErr with *socket and *peerID set, or kIoErr (not IsHostText, lookup or connection
// failed).
OSStatus ConnectToPrinter(const char* host, std::uint16_t port, UniqueFd* socket, PeerID* peerID);

}  // namespace certverify
