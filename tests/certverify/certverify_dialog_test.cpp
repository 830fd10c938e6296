// Dialog mode on a private Xvfb display: the alert and the certificate trust panel come up, a
// key press answers them, and the exit status is 0 whatever the answer. Pictures of both are kept
// in the build tree as test artefacts.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "certverify/certificate_summary.h"
#include "test_pki.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tls_test_server.h"
#include "xvfb_display.h"

namespace certverify {
namespace {

using test_support::ChildProcess;
using test_support::ChildResult;

// Seconds in a day, for the validity offsets of the expired certificate.
constexpr long kDay = 86400;
// The first line certverify writes to stderr in these runs; the tests check that stderr begins
// with it.
constexpr char kStart[] = "DEBUG: certverify applicationDidFinishLaunching is start\n";

// Runs certverify as a child process on a private Xvfb display, with a fresh scratch folder that
// holds the test CA file and serves as the configuration folder.
class CertverifyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body as well, so no test runs without a display.
    if (!display_.available()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    test::WritePem(caFile_, {ca_.certificate.get()});
  }

  // WAYLAND_DISPLAY is unset so only the Xvfb DISPLAY is offered. NO_AT_BRIDGE and the in-memory
  // GSettings backend keep the toolkit away from accessibility and settings services.
  // XDG_CONFIG_HOME puts the pin file in the scratch folder.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {CERTVERIFY_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(
        argv, test_support::ChildOptions{.environment = {{"DISPLAY", display_.name()},
                                                         {"WAYLAND_DISPLAY", std::nullopt},
                                                         {"LANG", "C"},
                                                         {"LC_ALL", std::nullopt},
                                                         {"LANGUAGE", std::nullopt},
                                                         {"NO_AT_BRIDGE", "1"},
                                                         {"GSETTINGS_BACKEND", "memory"},
                                                         {"CERTVERIFY_CA_FILE", caFile_.string()},
                                                         {"CERTVERIFY_CA_PATH", std::nullopt},
                                                         {"XDG_CONFIG_HOME", scratch_.path().string()}}});
  }

  // Finds the window, keeps its picture (when a name is given) and answers it with the key.
  void AnswerWindow(ChildProcess& certverify, const std::string& titlePattern, const std::string& key,
                    const std::string& pictureName) {
    // An empty name means no window with a matching title appeared.
    const std::string window = display_.WaitForWindow(titlePattern);
    if (window.empty()) {
      // A short wait collects what certverify has written so far for the failure message; FAIL()
      // then returns from this helper only, so callers check HasFatalFailure.
      const ChildResult result = certverify.Wait(std::chrono::milliseconds(100));
      FAIL() << "no window " << titlePattern << "; certverify said:\n" << result.err;
    }
    if (!pictureName.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));  // let it paint
      const std::filesystem::path picture = std::filesystem::path(CERTVERIFY_ARTIFACTS_DIR) / pictureName;
      // A failed screenshot is not an error; when one is taken, more than eight colours shows the
      // window was painted rather than left blank.
      if (display_.Screenshot(window, picture)) {
        EXPECT_GT(display_.ColourCount(picture), 8) << picture;
      }
    }
    // ASSERT also returns only from this helper.
    ASSERT_TRUE(display_.PressKey(window, key));
  }

  void AnswerTrustPanel(const std::string& key, const std::string& pictureName);

  ChildResult Finish(ChildProcess& certverify) {
    return certverify.Wait(std::chrono::seconds(20));
  }

  test::XvfbDisplay display_;
  test_support::ScratchFolder scratch_;
  std::filesystem::path caFile_ = scratch_.path() / "ca.pem";
  test::TestIdentity ca_ = test::MakeSelfSigned({.commonName = "Vantorel Test CA", .certificateAuthority = true});
};

TEST_F(CertverifyDialogTest, AnUnreachableDeviceShowsTheAlert) {
  // Port 0 takes no connection, so the device cannot be reached.
  const auto certverify = Start({"1", "ipp://127.0.0.1:0/ipp"});
  AnswerWindow(*certverify, "^certverify$", "Return", "alert.png");
  if (HasFatalFailure()) return;
  const ChildResult result = Finish(*certverify);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  // rfind from position 0 matches only at the start, so this checks that stderr begins with
  // kStart.
  EXPECT_EQ(result.err.rfind(kStart, 0), 0u) << result.err;
  EXPECT_NE(result.err.find("DEBUG: certverify is terminate status = 0\n"), std::string::npos);
}

// An expired device certificate: the trust panel comes up; the exit status is 0 whichever
// button is pressed.
void CertverifyDialogTest::AnswerTrustPanel(const std::string& key, const std::string& pictureName) {
  // Issued by the trusted test CA but expired a day ago, so only the dates are at fault.
  const test::TestIdentity expired =
      test::MakeIssued({.commonName = "mfp.example", .validFromOffset = -30 * kDay, .validUntilOffset = -kDay}, ca_);
  test::TlsTestServer server({expired.certificate.get()}, expired.key.get());
  const auto certverify = Start({"5", "ipp://127.0.0.1:" + std::to_string(server.port()) + "/ipp"});
  AnswerWindow(*certverify, "^Verify Certificate$", key, pictureName);
  if (HasFatalFailure()) return;
  const ChildResult result = Finish(*certverify);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  // The status line and the trust message appear together, in this order, in stderr.
  EXPECT_NE(result.err.find("CSSM_TP_APPLE_CERT_STATUS:0x1\n"
                            "The printer driver can't verify the identity of the MFP \"127.0.0.1\".\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("DEBUG: certverify is terminate status = 0\n"), std::string::npos);
}

// Return presses the default button, "Continue".
TEST_F(CertverifyDialogTest, TrustPanelContinueExitsWithZero) { AnswerTrustPanel("Return", "trust-panel.png"); }

// Escape answers "Cancel".
TEST_F(CertverifyDialogTest, TrustPanelCancelExitsWithZero) { AnswerTrustPanel("Escape", ""); }

TEST_F(CertverifyDialogTest, ATrustedDeviceShowsNothingAndExitsWithOne) {
  const test::TestIdentity device = test::MakeIssued({}, ca_);
  test::TlsTestServer server({device.certificate.get()}, device.key.get());
  const auto certverify = Start({"1", "ipp://127.0.0.1:" + std::to_string(server.port()) + "/ipp"});
  // No window is awaited: a trusted device must finish without one within the wait.
  const ChildResult result = Finish(*certverify);
  EXPECT_EQ(result.exit_status, 1) << result.err;
  // Nothing but the start and end lines is written for a trusted device.
  EXPECT_EQ(result.err, kStart + std::string("DEBUG: certverify is terminate status = 1\n"));
}

}  // namespace
}  // namespace certverify

namespace certverify {
namespace {

// A device whose self-signed certificate changed since it was pinned: the trust panel asks;
// Continue pins the new certificate and the next check trusts it, Cancel keeps the old pin.
TEST_F(CertverifyDialogTest, AcceptingAChangedCertificateInThePanelPinsIt) {
  const test::TestIdentity earlier = test::MakeSelfSigned({.commonName = "mfp.example", .serial = 7});
  const test::TestIdentity now = test::MakeSelfSigned({.commonName = "mfp.example", .serial = 8});
  test::TlsTestServer server({now.certificate.get()}, now.key.get());
  const std::string uri = "ipp://127.0.0.1:" + std::to_string(server.port()) + "/ipp";
  const std::filesystem::path pins = scratch_.path() / "vantorel/certverify/pins";
  std::filesystem::create_directories(pins.parent_path());
  // Pins the earlier certificate for this port, so the one the server now presents counts as
  // changed.
  std::ofstream(pins) << "127.0.0.1 " << server.port() << " " << Sha256Fingerprint(earlier.certificate.get()) << "\n";

  // Escape must come first: it keeps the old pin, so the panel comes up again for Return. Return
  // first would pin the new certificate and leave the second run with no window to answer.
  for (const char* key : {"Escape", "Return"}) {
    const auto certverify = Start({"1", uri});
    AnswerWindow(*certverify, "^Verify Certificate$", key, "");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Finish(*certverify).exit_status, 0) << key;
  }
  // No window is awaited here; exit status 1 shows the certificate pinned by Return is trusted
  // without asking.
  const auto again = Start({"1", uri});
  const ChildResult result = Finish(*again);
  EXPECT_EQ(result.exit_status, 1) << result.err;
}

}  // namespace
}  // namespace certverify
