/*
 * Runs a one-connection-at-a-time TLS server on a loopback port for the probe tests. The
 * constructor configures the SSL_CTX with the chain, the key and the options, then starts the
 * accept thread last, after every member it reads is set. Serve polls the listener every 50 ms so
 * the destructor's stopping_ flag is noticed. Each accepted client gets a 2 s receive time-out and
 * is answered by Answer, either with plain text or with a full TLS handshake and close.
 */
#include "tls_test_server.h"

#include "loopback_listener.h"

#include <openssl/err.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <stdexcept>

namespace certverify::test {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test TLS server: ") + what);
}

// Accepts any client certificate that is offered, so with requireClientCertificate only a missing
// certificate fails the handshake.
int AcceptAnyClientCertificate(int, X509_STORE_CTX*) { return 1; }

}  // namespace

TlsTestServer::TlsTestServer(const std::vector<const X509*>& chain, EVP_PKEY* key, TlsServerOptions options)
    : options_(options), context_(SSL_CTX_new(TLS_server_method())) {
  // Clients hang up as soon as they have the certificate; writing to them then must not end the test.
  signal(SIGPIPE, SIG_IGN);
  Check(context_ != nullptr && !chain.empty(), "context");
  // The first entry becomes the server certificate. add1 adds the rest as extra chain
  // certificates, in order.
  Check(SSL_CTX_use_certificate(context_.get(), const_cast<X509*>(chain.front())) == 1, "certificate");
  for (std::size_t i = 1; i < chain.size(); ++i) {
    Check(SSL_CTX_add1_chain_cert(context_.get(), const_cast<X509*>(chain[i])) == 1, "chain certificate");
  }
  Check(SSL_CTX_use_PrivateKey(context_.get(), key) == 1, "private key");
  if (options_.maxProtocolVersion != 0) SSL_CTX_set_max_proto_version(context_.get(), options_.maxProtocolVersion);
  // Below TLS 1.2 the minimum is lowered to TLS 1.0 and the security level to 0. Without this the
  // old versions would still be refused.
  if (options_.maxProtocolVersion != 0 && options_.maxProtocolVersion < TLS1_2_VERSION) {
    SSL_CTX_set_min_proto_version(context_.get(), TLS1_VERSION);
    SSL_CTX_set_security_level(context_.get(), 0);
  }
  if (options_.requireClientCertificate) {
    SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, AcceptAnyClientCertificate);
  }

  LoopbackListener listener;
  listener_ = std::move(listener.fd);
  port_ = listener.port;
  thread_ = std::thread([this] { Serve(); });
}

TlsTestServer::~TlsTestServer() {
  stopping_ = true;
  // Serve checks stopping_ at least every 50 ms between connections, but a client being answered
  // can hold the join for up to the 2 s receive time-out.
  thread_.join();
}

void TlsTestServer::Serve() {
  while (!stopping_) {
    pollfd waiting{listener_.get(), POLLIN, 0};
    if (poll(&waiting, 1, 50) <= 0) continue;
    UniqueFd client(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.valid()) continue;
    // The time-out bounds SSL_accept and SSL_read, so a client that stops talking cannot hold the
    // thread.
    const timeval timeout{2, 0};
    setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    Answer(client.get());
  }
}

void TlsTestServer::Answer(int client) {
  if (!options_.speakTls) {
    // sizeof - 1 leaves out the terminating NUL.
    static constexpr char kReply[] = "HTTP/1.0 400 Bad Request\r\n\r\n";
    send(client, kReply, sizeof kReply - 1, MSG_NOSIGNAL);
    return;
  }
  const SSLPtr session(SSL_new(context_.get()));
  if (session == nullptr || SSL_set_fd(session.get(), client) != 1) return;
  if (SSL_accept(session.get()) == 1) {
    SSL_shutdown(session.get());
    // Wait for the client's close so that closing here cannot reset its last write.
    char ignored[256];
    while (SSL_read(session.get(), ignored, sizeof ignored) > 0) {
    }
  }
  // Clears errors left by a failed handshake or read, so they do not carry over to the next
  // connection on this thread.
  ERR_clear_error();
}

}  // namespace certverify::test
