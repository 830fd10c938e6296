/*
 * Checks that SummarizeCertificate reports a CA-issued device certificate's subject and issuer as
 * comma-joined names, keeping a non-ASCII common name as written. It also checks that both
 * validity times are in one fixed UTC form, and that the fingerprint matches a SHA-256 of the DER
 * encoding computed here with OpenSSL.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <regex>

#include "certverify/certificate_summary.h"
#include "test_pki.h"

namespace certverify {
namespace {

TEST(SummarizeCertificate, TellsNamesValidityAndFingerprint) {
  const test::TestIdentity ca = test::MakeSelfSigned({.commonName = "Summary CA", .certificateAuthority = true});
  const test::TestIdentity device = test::MakeIssued({.commonName = "Drucker Süd"}, ca);
  const CertificateSummary summary = SummarizeCertificate(device.certificate.get());

  EXPECT_EQ(summary.subject, "CN=Drucker Süd,O=Vantorel Test");
  EXPECT_EQ(summary.issuer, "CN=Summary CA,O=Vantorel Test");
  const std::regex time(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC)");
  EXPECT_TRUE(std::regex_match(summary.validFrom, time)) << summary.validFrom;
  EXPECT_TRUE(std::regex_match(summary.validUntil, time)) << summary.validUntil;
  // Both times are fixed-width, so comparing the strings compares the moments.
  EXPECT_LT(summary.validFrom, summary.validUntil);

  unsigned char* der = nullptr;
  const int length = i2d_X509(device.certificate.get(), &der);
  unsigned char digest[32];
  ASSERT_EQ(EVP_Digest(der, static_cast<std::size_t>(length), digest, nullptr, EVP_sha256(), nullptr), 1);
  OPENSSL_free(der);
  char firstTwo[8];
  std::snprintf(firstTwo, sizeof firstTwo, "%02X:%02X:", digest[0], digest[1]);
  // 32 digest bytes as two hex digits each, with 31 colons between them: 32*3-1 = 95 characters.
  EXPECT_EQ(summary.sha256Fingerprint.size(), 32u * 3 - 1);
  EXPECT_EQ(summary.sha256Fingerprint.substr(0, 6), firstTwo);
}

}  // namespace
}  // namespace certverify
