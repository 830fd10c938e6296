/*
 * Builds a throwaway PKI for the tests: P-256 keys, X.509 v3 certificates that are either
 * self-signed or signed by a given issuer, copies with a corrupted signature, signed CRLs, and PEM
 * files. MakeSelfSigned and MakeIssued share MakeCertificate, which differs only in which
 * certificate's subject becomes the issuer name and which key signs. Any OpenSSL step that fails
 * throws std::runtime_error through Check, so a broken fixture stops the test instead of producing
 * a half-built certificate.
 */
#include "test_pki.h"

#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace certverify::test {
namespace {

// Turns a failed OpenSSL call into an exception whose message names the step.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

EvpPkeyPtr MakeKey() {
  EvpPkeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

// The context names both issuer and subject so that extensions which refer to either can be
// resolved. With no config database, values must be complete strings with no section references.
// X509_add_ext stores a copy, so the local extension is freed afterwards.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Check(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "extension");
  X509_EXTENSION_free(extension);
}

// A null issuer means self-signed: the new certificate names itself as issuer and is signed with
// its own key. Otherwise the issuer's subject and key are used. The new key pair is always fresh.
TestIdentity MakeCertificate(const CertificateOptions& options, const TestIdentity* issuer) {
  TestIdentity made{X509Ptr(X509_new()), MakeKey()};
  X509* certificate = made.certificate.get();
  X509* issuerCertificate = issuer != nullptr ? issuer->certificate.get() : certificate;
  EVP_PKEY* signingKey = issuer != nullptr ? issuer->key.get() : made.key.get();

  // Version 2 here means X.509 v3, which the extensions below need.
  Check(X509_set_version(certificate, 2) == 1, "version");
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), options.serial);
  // Both offsets are seconds from now, so the defaults, -3600 and 30 * 86400, give a certificate
  // valid from an hour ago for 30 days.
  X509_gmtime_adj(X509_getm_notBefore(certificate), options.validFromOffset);
  X509_gmtime_adj(X509_getm_notAfter(certificate), options.validUntilOffset);
  X509_NAME* subject = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Vantorel Test"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(options.commonName.c_str()), -1, -1, 0);
  Check(X509_set_issuer_name(certificate, X509_get_subject_name(issuerCertificate)) == 1, "issuer");
  Check(X509_set_pubkey(certificate, made.key.get()) == 1, "public key");

  // CA certificates get critical basicConstraints and keyUsage, so they can sign certificates and
  // CRLs. All other certificates carry an explicit CA:FALSE.
  if (options.certificateAuthority) {
    AddExtension(certificate, issuerCertificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, issuerCertificate, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(certificate, issuerCertificate, NID_basic_constraints, "CA:FALSE");
  }
  if (!options.extendedKeyUsage.empty()) {
    AddExtension(certificate, issuerCertificate, NID_ext_key_usage, options.extendedKeyUsage);
  }
  // Signing must come last, because every field set above is covered by the signature.
  Check(X509_sign(certificate, signingKey, EVP_sha256()) > 0, "signing");
  return made;
}

}  // namespace

TestIdentity MakeSelfSigned(const CertificateOptions& options) { return MakeCertificate(options, nullptr); }

TestIdentity MakeIssued(const CertificateOptions& options, const TestIdentity& issuer) {
  return MakeCertificate(options, &issuer);
}

X509Ptr WithBrokenSignature(const X509* certificate) {
  unsigned char* der = nullptr;
  // i2d allocates der, and only der is freed.
  const int length = i2d_X509(certificate, &der);
  Check(length > 0, "encoding");
  // Flipping a bit keeps every DER length intact, so the bytes still parse as a certificate while
  // its signature no longer verifies.
  der[length - 1] ^= 0x01;  // the last byte belongs to the signature value
  // d2i advances the pointer it is given. A separate pointer keeps der intact for OPENSSL_free.
  const unsigned char* reading = der;
  X509Ptr broken(d2i_X509(nullptr, &reading, length));
  OPENSSL_free(der);
  Check(broken != nullptr, "decoding");
  return broken;
}

X509CrlPtr MakeCRL(const TestIdentity& issuer, const std::vector<long>& revokedSerials) {
  X509CrlPtr crl(X509_CRL_new());
  // Version 1 means a v2 CRL.
  Check(crl != nullptr && X509_CRL_set_version(crl.get(), 1) == 1, "CRL");
  X509_CRL_set_issuer_name(crl.get(), X509_get_subject_name(issuer.certificate.get()));
  // The CRL's validity runs from a minute ago to a day ahead. The set1 calls copy these times, so
  // the unique_ptrs free the originals.
  const std::unique_ptr<ASN1_TIME, OpenSSLFree<ASN1_TIME, ASN1_TIME_free>> lastUpdate(X509_gmtime_adj(nullptr, -60));
  const std::unique_ptr<ASN1_TIME, OpenSSLFree<ASN1_TIME, ASN1_TIME_free>> nextUpdate(X509_gmtime_adj(nullptr, 86400));
  X509_CRL_set1_lastUpdate(crl.get(), lastUpdate.get());
  X509_CRL_set1_nextUpdate(crl.get(), nextUpdate.get());
  for (const long serial : revokedSerials) {
    X509_REVOKED* revoked = X509_REVOKED_new();
    ASN1_INTEGER* number = ASN1_INTEGER_new();
    ASN1_INTEGER_set(number, serial);
    // The serial is copied into the entry and the local integer freed, while add0 passes ownership
    // of the entry itself to the CRL.
    X509_REVOKED_set_serialNumber(revoked, number);
    X509_REVOKED_set_revocationDate(revoked, lastUpdate.get());
    ASN1_INTEGER_free(number);
    Check(X509_CRL_add0_revoked(crl.get(), revoked) == 1, "revoked entry");
  }
  // Sorting by serial changes the encoded entry order, so it has to happen before signing.
  X509_CRL_sort(crl.get());
  Check(X509_CRL_sign(crl.get(), issuer.key.get(), EVP_sha256()) > 0, "CRL signing");
  return crl;
}

void WritePem(const std::filesystem::path& file, const std::vector<const X509*>& certificates,
              const std::vector<const X509_CRL*>& crls) {
  // Mode "w" truncates any earlier file. The deleter closes the file on every path, including when
  // Check throws.
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "w"), &std::fclose);
  Check(out != nullptr, "PEM file");
  // All certificates are written first, then the CRLs, each group in the order given.
  for (const X509* certificate : certificates) {
    Check(PEM_write_X509(out.get(), certificate) == 1, "PEM certificate");
  }
  for (const X509_CRL* crl : crls) {
    Check(PEM_write_X509_CRL(out.get(), crl) == 1, "PEM CRL");
  }
}

CertificateChain ChainOf(const std::vector<const X509*>& certificates) {
  CertificateChain chain;
  // Entries are made by ShareCertificate in input order, so the first certificate stays at index
  // 0.
  for (const X509* certificate : certificates) chain.push_back(ShareCertificate(const_cast<X509*>(certificate)));
  return chain;
}

}  // namespace certverify::test
