/*
 * Turns an X509 certificate into the texts the trust panel shows: subject and issuer names,
 * validity dates and the SHA-256 fingerprint. Each helper yields a fallback text instead of
 * failing.
 */
#include "certverify/certificate_summary.h"

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <ctime>
#include <memory>

namespace certverify {
namespace {

std::string NameText(const X509_NAME* name) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
  if (name == nullptr || out == nullptr) return {};
  // Clearing ASN1_STRFLGS_ESC_MSB keeps bytes with the high bit set instead of escaping them, so
  // names come out as UTF-8.
  if (X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0) return {};
  char* data = nullptr;
  const long length = BIO_get_mem_data(out.get(), &data);
  return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

std::string TimeText(const ASN1_TIME* time) {
  std::tm parts{};
  // ASN1_TIME_to_tm gives the time in UTC; "?" stands for an absent or unreadable time.
  if (time == nullptr || ASN1_TIME_to_tm(time, &parts) != 1) return "?";
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts) > 0 ? text : "?";
}

}  // namespace

std::string Sha256Fingerprint(const X509* certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return "?";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // SHA-256 gives 32 bytes, so the text is 95 characters, the form the pin file expects.
  for (unsigned int i = 0; i < length; ++i) {
    if (i > 0) text.push_back(':');
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return text;
}

CertificateSummary SummarizeCertificate(X509* certificate) {
  // A null certificate gives a summary with every field empty.
  if (certificate == nullptr) return {};
  return CertificateSummary{NameText(X509_get_subject_name(certificate)), NameText(X509_get_issuer_name(certificate)),
                            TimeText(X509_get0_notBefore(certificate)), TimeText(X509_get0_notAfter(certificate)),
                            Sha256Fingerprint(certificate)};
}

}  // namespace certverify
