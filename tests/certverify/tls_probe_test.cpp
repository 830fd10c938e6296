/*
 * Runs ProbePrinterCertificates against local test servers. The probe returns whatever certificate
 * chain a device presents. The chain should be kept even when the handshake itself fails. A
 * service that does not speak TLS should yield kNoErr with an empty chain. Unreachable devices,
 * and devices that stall or trickle data, should yield kIoErr within the given time limit.
 */
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <chrono>

#include "certverify/tls_probe.h"
#include "stalling_device.h"
#include "test_pki.h"
#include "tls_test_server.h"

namespace certverify {
namespace {

using test::CertificateOptions;
using test::TestIdentity;

// X509_cmp returns 0 only for equal certificates.
bool SameCertificate(const X509Ptr& got, const X509* expected) { return X509_cmp(got.get(), expected) == 0; }

class TlsProbeTest : public ::testing::Test {
 protected:
  // Every test gets a fresh CA and a device certificate issued by it.
  TestIdentity ca_ = test::MakeSelfSigned({.commonName = "Probe CA", .certificateAuthority = true});
  TestIdentity device_ = test::MakeIssued({.commonName = "device"}, ca_);
};

TEST_F(TlsProbeTest, CollectsTheChainTheDevicePresents) {
  // Whatever version the device speaks, down to TLS 1.0 of old devices.
  for (const int version : {0, TLS1_2_VERSION, TLS1_VERSION}) {
    SCOPED_TRACE(version);
    test::TlsTestServer server({device_.certificate.get(), ca_.certificate.get()}, device_.key.get(),
                               {.maxProtocolVersion = version});
    CertificateChain chain;
    ASSERT_EQ(ProbePrinterCertificates("127.0.0.1", server.port(), &chain), kNoErr);
    // Two certificates in the order served: device first, then the CA.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_TRUE(SameCertificate(chain[0], device_.certificate.get()));
    EXPECT_TRUE(SameCertificate(chain[1], ca_.certificate.get()));
  }
}

TEST_F(TlsProbeTest, KeepsTheCertificatesWhenTheHandshakeFails) {
  // The device wants a client certificate the probe does not have: the handshake fails after the
  // device's certificate has arrived.
  test::TlsTestServer server({device_.certificate.get()}, device_.key.get(),
                             {.maxProtocolVersion = TLS1_2_VERSION, .requireClientCertificate = true});
  CertificateChain chain;
  // The probe still reports kNoErr, because collecting the chain succeeded even though the
  // handshake did not.
  ASSERT_EQ(ProbePrinterCertificates("127.0.0.1", server.port(), &chain), kNoErr);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_TRUE(SameCertificate(chain[0], device_.certificate.get()));
}

TEST_F(TlsProbeTest, GetsNoCertificateFromAServiceWithoutTLS) {
  test::TlsTestServer server({device_.certificate.get()}, device_.key.get(), {.speakTls = false});
  CertificateChain chain;
  // The plain-text reply gives no certificate, and the probe treats that as success with an empty
  // chain.
  EXPECT_EQ(ProbePrinterCertificates("127.0.0.1", server.port(), &chain), kNoErr);
  EXPECT_TRUE(chain.empty());
}

TEST_F(TlsProbeTest, FailsWithIoErrWhenTheDeviceCannotBeReached) {
  CertificateChain chain;
  // Nothing listens on port 0, so connecting fails before any TLS starts.
  EXPECT_EQ(ProbePrinterCertificates("127.0.0.1", 0, &chain), kIoErr);
  EXPECT_TRUE(chain.empty());
}

TEST_F(TlsProbeTest, GivesUpOnAStallingOrTricklingDeviceAtTheTimeLimit) {
  for (const bool trickle : {false, true}) {
    SCOPED_TRACE(trickle ? "trickling" : "silent");
    test::StallingDevice device(trickle);
    CertificateChain chain;
    const auto start = std::chrono::steady_clock::now();
    // The 700 ms limit is passed explicitly, and the elapsed-time check below allows up to 4 s.
    EXPECT_EQ(ProbePrinterCertificates("127.0.0.1", device.port(), &chain, std::chrono::milliseconds(700)), kIoErr);
    // Far below the socket time-out, which a trickle would otherwise renew for hours.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(chain.empty());
  }
}

}  // namespace
}  // namespace certverify
