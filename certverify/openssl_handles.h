#pragma once
// Owning handles for the OpenSSL objects certverify keeps, so every path releases them.
#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>
#include <vector>

namespace certverify {

template <typename T, void (*Free)(T*)>
struct OpenSSLFree {
  void operator()(T* object) const { Free(object); }
};

using X509Ptr = std::unique_ptr<X509, OpenSSLFree<X509, X509_free>>;
using X509StorePtr = std::unique_ptr<X509_STORE, OpenSSLFree<X509_STORE, X509_STORE_free>>;
using X509StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, OpenSSLFree<X509_STORE_CTX, X509_STORE_CTX_free>>;
using SSLCtxPtr = std::unique_ptr<SSL_CTX, OpenSSLFree<SSL_CTX, SSL_CTX_free>>;
using SSLPtr = std::unique_ptr<SSL, OpenSSLFree<SSL, SSL_free>>;
using BIOMethodPtr = std::unique_ptr<BIO_METHOD, OpenSSLFree<BIO_METHOD, BIO_meth_free>>;

// The certificates a device presented, its own first.
using CertificateChain = std::vector<X509Ptr>;

// A new owning reference to a certificate someone else holds.
inline X509Ptr ShareCertificate(X509* certificate) {
  if (certificate == nullptr || X509_up_ref(certificate) != 1) return nullptr;
  return X509Ptr(certificate);
}

}  // namespace certverify
