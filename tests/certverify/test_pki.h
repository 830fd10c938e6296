#pragma once
// Certificates made at test time: a test CA, device certificates it issues, self-signed ones,
// certificates with broken signatures and CRLs.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "certverify/openssl_handles.h"

namespace certverify::test {

using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, OpenSSLFree<EVP_PKEY, EVP_PKEY_free>>;
using X509CrlPtr = std::unique_ptr<X509_CRL, OpenSSLFree<X509_CRL, X509_CRL_free>>;

struct CertificateOptions {
  std::string commonName = "printer.test";
  long serial = 1;
  long validFromOffset = -3600;        // seconds from now
  long validUntilOffset = 30L * 86400;
  bool certificateAuthority = false;   // basicConstraints CA:TRUE with keyCertSign and cRLSign
  std::string extendedKeyUsage = "";   // e.g. "clientAuth"; empty: none
};

struct TestIdentity {
  X509Ptr certificate;
  EvpPkeyPtr key;
};

TestIdentity MakeSelfSigned(const CertificateOptions& options);
TestIdentity MakeIssued(const CertificateOptions& options, const TestIdentity& issuer);

// A copy of the certificate whose signature no longer matches its contents.
X509Ptr WithBrokenSignature(const X509* certificate);

// A CRL of the issuer that revokes the given serial numbers.
X509CrlPtr MakeCRL(const TestIdentity& issuer, const std::vector<long>& revokedSerials);

void WritePem(const std::filesystem::path& file, const std::vector<const X509*>& certificates,
              const std::vector<const X509_CRL*>& crls = {});

CertificateChain ChainOf(const std::vector<const X509*>& certificates);

}  // namespace certverify::test
