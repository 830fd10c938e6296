#pragma once
// What the certificate trust panel tells about the device's certificate.
#include <openssl/x509.h>

#include <string>

namespace certverify {

struct CertificateSummary {
  std::string subject;            // RFC 2253 distinguished name, UTF-8
  std::string issuer;
  std::string validFrom;          // "YYYY-MM-DD hh:mm:ss UTC"
  std::string validUntil;
  std::string sha256Fingerprint;  // "AB:CD:..." over the DER form
};

CertificateSummary SummarizeCertificate(X509* certificate);

// "AB:CD:..." over the DER form; "?" when it cannot be computed.
std::string Sha256Fingerprint(const X509* certificate);

}  // namespace certverify
