#pragma once
// The certificate probe: a TCP connection to the printer and a client TLS handshake made only to
// get the certificates the device presents. Trust is not judged here: the handshake accepts any
// certificate, and the chain is evaluated afterwards.
#include <cstdint>

#include "certverify/openssl_handles.h"
#include "certverify/status_codes.h"

namespace certverify {

// How often the handshake is started again after it reported that it would block. The socket
// gives that report only after a write has waited the whole send time-out, so each retry means
// another 5 seconds of a device that takes no data; three of them (20 seconds in all) are more
// than a live device needs, and the Secure Print pane waits on its main thread meanwhile.
inline constexpr int kMaxHandshakeRetries = 3;

// Connects to host:port and collects the certificates the device presents (none when the device
// sent none). Returns kNoErr, the connection's failure (kIoErr), a TLS set-up failure, or the
// failure of closing the session after a completed handshake.
OSStatus ProbePrinterCertificates(const char* host, std::uint16_t port, CertificateChain* certificates);

}  // namespace certverify
