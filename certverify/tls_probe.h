#pragma once
// The certificate probe: a TCP connection to the printer and a client TLS handshake made only to
// get the certificates the device presents. Trust is not judged here: the handshake accepts any
// certificate, and the chain is evaluated afterwards.
#include <chrono>
#include <cstdint>

#include "certverify/openssl_handles.h"
#include "certverify/status_codes.h"

namespace certverify {

// How often the handshake is started again after it reported that it would block. The socket
// gives that report only after a write has waited the whole send time-out, so each retry means
// another 5 seconds of a device that takes no data; three of them (20 seconds in all) are more
// than a live device needs, and the Secure Print pane waits on its main thread meanwhile.
inline constexpr int kMaxHandshakeRetries = 3;

// The whole probe, connection and handshake, ends within this time whatever the device does: a
// device that announces a long record and then sends a byte every few seconds would otherwise
// keep every read inside the socket time-out for hours. A live device needs well under a second;
// the Secure Print pane's own limit on certverify is far above it.
inline constexpr std::chrono::milliseconds kProbeTimeLimit = std::chrono::seconds(30);

// Connects to host:port and collects the certificates the device presents (none when the device
// sent none). Returns kNoErr, the connection's failure (kIoErr, also when the time limit ran
// out), a TLS set-up failure, or the failure of closing the session after a completed handshake.
OSStatus ProbePrinterCertificates(const char* host, std::uint16_t port, CertificateChain* certificates,
                                  std::chrono::milliseconds timeLimit = kProbeTimeLimit);

}  // namespace certverify
