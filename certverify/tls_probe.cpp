#include "certverify/tls_probe.h"

#include <openssl/err.h>

#include <climits>

#include "certverify/printer_connection.h"
#include "certverify/socket_io.h"

namespace certverify {
namespace {

// What the BIO of the TLS session knows: the socket and the status of its last read or write.
struct SocketBioState {
  int socket = -1;
  OSStatus lastStatus = kNoErr;
  IoDeadline deadline = kNoIoDeadline;
};

SocketBioState* StateOf(BIO* bio) { return static_cast<SocketBioState*>(BIO_get_data(bio)); }

int SocketBioWrite(BIO* bio, const char* data, int length) {
  BIO_clear_retry_flags(bio);
  if (length <= 0) return 0;
  SocketBioState* state = StateOf(bio);
  std::size_t written = static_cast<std::size_t>(length);
  state->lastStatus = SocketWriteProc(state->socket, data, &written, state->deadline);
  if (written > 0) return static_cast<int>(written);
  if (state->lastStatus == kErrSSLWouldBlock) BIO_set_retry_write(bio);
  return -1;
}

int SocketBioRead(BIO* bio, char* data, int length) {
  BIO_clear_retry_flags(bio);
  if (length <= 0) return 0;
  SocketBioState* state = StateOf(bio);
  std::size_t read = static_cast<std::size_t>(length);
  state->lastStatus = SocketReadProc(state->socket, data, &read, state->deadline);
  if (read > 0) return static_cast<int>(read);
  if (state->lastStatus == kErrSSLClosedGraceful) return 0;
  if (state->lastStatus == kErrSSLWouldBlock) BIO_set_retry_read(bio);
  return -1;
}

long SocketBioControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int SocketBioCreate(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

BIOMethodPtr MakeSocketBioMethod() {
  BIOMethodPtr method(BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "certverify printer socket"));
  if (method == nullptr || BIO_meth_set_write(method.get(), SocketBioWrite) != 1 ||
      BIO_meth_set_read(method.get(), SocketBioRead) != 1 ||
      BIO_meth_set_ctrl(method.get(), SocketBioControl) != 1 ||
      BIO_meth_set_create(method.get(), SocketBioCreate) != 1) {
    return nullptr;
  }
  return method;
}

SSLCtxPtr MakeProbeContext() {
  SSLCtxPtr context(SSL_CTX_new(TLS_client_method()));
  if (context == nullptr) return nullptr;
  // The session only fetches the certificate; its trust is evaluated after the handshake.
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
  // Older devices speak only TLS 1.0 or weak ciphers. No data travels over this session, so
  // accepting them costs nothing and still lets their certificate be checked.
  if (SSL_CTX_set_min_proto_version(context.get(), TLS1_VERSION) != 1) return nullptr;
  SSL_CTX_set_security_level(context.get(), 0);
  return context;
}

// Runs the handshake, starting it again (a bounded number of times) while it would block.
bool Handshake(SSL* session) {
  for (int attempt = 0;; ++attempt) {
    const int result = SSL_do_handshake(session);
    if (result == 1) return true;
    const int error = SSL_get_error(session, result);
    const bool wouldBlock = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
    if (!wouldBlock || attempt >= kMaxHandshakeRetries) return false;
  }
}

CertificateChain CopyPeerCertificates(SSL* session) {
  CertificateChain chain;
  STACK_OF(X509)* presented = SSL_get_peer_cert_chain(session);
  for (int i = 0; presented != nullptr && i < sk_X509_num(presented); ++i) {
    if (X509Ptr certificate = ShareCertificate(sk_X509_value(presented, i))) chain.push_back(std::move(certificate));
  }
  return chain;
}

OSStatus ProbeOverSocket(int socket, IoDeadline deadline, CertificateChain* certificates) {
  // Declared before the session so they outlive it and the BIO that uses them.
  SocketBioState state{socket, kNoErr, deadline};
  const BIOMethodPtr bioMethod = MakeSocketBioMethod();
  const SSLCtxPtr context = MakeProbeContext();
  if (bioMethod == nullptr || context == nullptr) return kMemFullErr;
  const SSLPtr session(SSL_new(context.get()));
  BIO* bio = session != nullptr ? BIO_new(bioMethod.get()) : nullptr;
  if (bio == nullptr) return kMemFullErr;
  BIO_set_data(bio, &state);
  SSL_set_bio(session.get(), bio, bio);  // the session owns the BIO from here on
  SSL_set_connect_state(session.get());

  // A failed handshake (a certificate the device's peer refused, say) still leaves the
  // certificates the device sent, and those are what is wanted.
  const bool handshakeDone = Handshake(session.get());
  *certificates = CopyPeerCertificates(session.get());
  // A device that let the time run out answered nothing usable: that is a failure to reach it.
  if (!handshakeDone && std::chrono::steady_clock::now() >= deadline) {
    ERR_clear_error();
    return kIoErr;
  }

  OSStatus status = kNoErr;
  if (handshakeDone && SSL_shutdown(session.get()) < 0) status = state.lastStatus != kNoErr ? state.lastStatus : kIoErr;
  ERR_clear_error();
  return status;
}

}  // namespace

OSStatus ProbePrinterCertificates(const char* host, std::uint16_t port, CertificateChain* certificates,
                                  std::chrono::milliseconds timeLimit) {
  const IoDeadline deadline = std::chrono::steady_clock::now() + timeLimit;
  certificates->clear();
  UniqueFd socket;
  PeerID peerID{};
  if (const OSStatus status = ConnectToPrinter(host, port, &socket, &peerID); status != kNoErr) return status;
  return ProbeOverSocket(socket.get(), deadline, certificates);
}

}  // namespace certverify
