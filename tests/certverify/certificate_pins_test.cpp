// Pinning of device certificates trusted on their own word (self-signed or unknown issuer):
// certverify run as the pane runs it, against TLS servers on loopback, with the pin file in a
// scratch configuration folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "certverify/certificate_pins.h"
#include "certverify/certificate_summary.h"
#include "test_pki.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tls_test_server.h"

namespace certverify {
namespace {

using test::TestIdentity;

class CertificatePinsTest : public ::testing::Test {
 protected:
  CertificatePinsTest() { test::WritePem(caFile_, {ca_.certificate.get()}); }

  // certverify "2" (the trust message as an ERROR line, no dialogs); its exit status.
  int Check(std::uint16_t port, std::string* err = nullptr) {
    const test_support::ChildResult result = test_support::RunChild(
        {CERTVERIFY_EXE, "2", "ipp://127.0.0.1:" + std::to_string(port) + "/ipp/print"},
        {.environment = {{"LANG", "C"},
                         {"LC_ALL", std::nullopt},
                         {"LANGUAGE", std::nullopt},
                         {"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"CERTVERIFY_CA_FILE", caFile_.string()},
                         {"CERTVERIFY_CA_PATH", std::nullopt},
                         {"XDG_CONFIG_HOME", scratch_.path().string()}}},
        std::chrono::seconds(30));
    if (err) *err = result.err;
    return result.exited ? result.exit_status : -1;
  }

  // Pins `certificate` for the port as an earlier check would have.
  void Pin(std::uint16_t port, const TestIdentity& device) {
    std::filesystem::create_directories(pinFile_.parent_path());
    std::ofstream(pinFile_) << "127.0.0.1 " << port << " " << Sha256Fingerprint(device.certificate.get()) << "\n";
  }

  std::string PinFileText() {
    std::ifstream in(pinFile_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test_support::ScratchFolder scratch_;
  std::filesystem::path caFile_ = scratch_.path() / "ca.pem";
  std::filesystem::path pinFile_ = scratch_.path() / "vantorel/certverify/pins";
  TestIdentity ca_ = test::MakeSelfSigned({.commonName = "Vantorel Test CA", .certificateAuthority = true});
  TestIdentity selfSigned_ = test::MakeSelfSigned({.serial = 21});
  TestIdentity otherSelfSigned_ = test::MakeSelfSigned({.serial = 22});
};

TEST_F(CertificatePinsTest, FirstContactIsTrustedAndPinnedPrivately) {
  test::TlsTestServer server({selfSigned_.certificate.get()}, selfSigned_.key.get());
  EXPECT_EQ(Check(server.port()), 1);
  EXPECT_NE(PinFileText().find("127.0.0.1 " + std::to_string(server.port()) + " " +
                               Sha256Fingerprint(selfSigned_.certificate.get()) + "\n"),
            std::string::npos)
      << PinFileText();
  struct stat info {};
  ASSERT_EQ(::stat(pinFile_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(pinFile_.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  EXPECT_EQ(Check(server.port()), 1) << "the same certificate again";
}

TEST_F(CertificatePinsTest, ADifferentCertificateAtAPinnedHostAndPortIsNotTrusted) {
  test::TlsTestServer server({otherSelfSigned_.certificate.get()}, otherSelfSigned_.key.get());
  Pin(server.port(), selfSigned_);
  const std::string pinned = PinFileText();
  std::string err;
  EXPECT_EQ(Check(server.port(), &err), 0);
  EXPECT_NE(err.find("ERROR: The printer driver can't verify the identity of the MFP \"127.0.0.1\".\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(PinFileText(), pinned) << "without the user's consent the pin stays";
  EXPECT_EQ(Check(server.port()), 0) << "and stays refused";
}

TEST_F(CertificatePinsTest, CertificatesOfATrustAnchorAreNeitherComparedNorPinned) {
  const TestIdentity issued = test::MakeIssued({}, ca_);
  test::TlsTestServer server({issued.certificate.get()}, issued.key.get());
  Pin(server.port(), selfSigned_);
  const std::string pinned = PinFileText();
  EXPECT_EQ(Check(server.port()), 1);
  EXPECT_EQ(PinFileText(), pinned);
}

TEST_F(CertificatePinsTest, ACorruptPinFileIsMovedAsideAndCountsAsEmpty) {
  test::TlsTestServer server({selfSigned_.certificate.get()}, selfSigned_.key.get());
  std::filesystem::create_directories(pinFile_.parent_path());
  std::ofstream(pinFile_) << "127.0.0.1 " << server.port() << " not-a-fingerprint\n";
  std::string err;
  EXPECT_EQ(Check(server.port(), &err), 1);
  EXPECT_NE(err.find("moved aside"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::exists(pinFile_.string() + ".corrupt"));
  EXPECT_NE(PinFileText().find(Sha256Fingerprint(selfSigned_.certificate.get())), std::string::npos);
}

TEST_F(CertificatePinsTest, PinsOfOtherDevicesSurviveANewPin) {
  std::string note;
  CertificatePins pins = CertificatePins::Load(pinFile_, &note);
  pins.Set("printer-a.example", 443, Sha256Fingerprint(selfSigned_.certificate.get()));
  pins.Set("with space", 443, Sha256Fingerprint(selfSigned_.certificate.get()));  // cannot be a line
  std::string error;
  ASSERT_TRUE(pins.Save(&error)) << error;

  test::TlsTestServer server({otherSelfSigned_.certificate.get()}, otherSelfSigned_.key.get());
  EXPECT_EQ(Check(server.port()), 1);
  const CertificatePins reread = CertificatePins::Load(pinFile_, &note);
  EXPECT_TRUE(note.empty()) << note;
  EXPECT_EQ(reread.Find("printer-a.example", 443), Sha256Fingerprint(selfSigned_.certificate.get()));
  EXPECT_EQ(reread.Find("127.0.0.1", server.port()), Sha256Fingerprint(otherSelfSigned_.certificate.get()));
  EXPECT_FALSE(reread.Find("with space", 443));
}

}  // namespace
}  // namespace certverify
