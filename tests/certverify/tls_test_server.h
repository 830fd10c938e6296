#pragma once
// A TLS server on 127.0.0.1 (ephemeral port) in a thread of the test, presenting a given
// certificate chain to every client, one connection at a time.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "certverify/openssl_handles.h"
#include "certverify/unique_fd.h"

namespace certverify::test {

struct TlsServerOptions {
  int maxProtocolVersion = 0;           // 0: OpenSSL's newest; TLS1_2_VERSION etc.; below TLS 1.2
                                        // the server also drops to security level 0, as old devices do
  bool requireClientCertificate = false;  // refuse clients without one: the handshake then fails
  bool speakTls = true;                 // false: answer with a line of plain text and hang up
};

class TlsTestServer {
 public:
  // chain: the server's certificate first, then the certificates it sends along.
  TlsTestServer(const std::vector<const X509*>& chain, EVP_PKEY* key, TlsServerOptions options = {});
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  void Serve();
  void Answer(int client);

  TlsServerOptions options_;
  SSLCtxPtr context_;
  UniqueFd listener_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace certverify::test
