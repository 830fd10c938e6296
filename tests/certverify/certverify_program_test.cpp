// The certverify program end to end: real TLS servers on loopback, exit status and the exact
// lines on standard error for each mode.
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <fstream>

#include "test_pki.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tls_test_server.h"

namespace certverify {
namespace {

using test::TestIdentity;
using test_support::ChildResult;

// Seconds in a day, used to scale the validity offsets passed to MakeIssued.
constexpr long kDay = 86400;
// Every run's standard error starts with this line, so each expected text is built as kStart, then
// the mode's lines, then Terminate(status).
constexpr char kStart[] = "DEBUG: certverify applicationDidFinishLaunching is start\n";
// The English trust message for the host 127.0.0.1. Debug mode prints it bare after the result
// lines, and message mode prints it with an "ERROR: " prefix.
constexpr char kTrustMessage[] = "The printer driver can't verify the identity of the MFP \"127.0.0.1\".";

// The last line of every run's standard error; each test expects the status in it to equal the
// exit status.
std::string Terminate(int status) {
  return "DEBUG: certverify is terminate status = " + std::to_string(status) + "\n";
}

// The debug-mode block opens with an empty line; for example
// ResultLines("kSecTrustResultUnspecified", "0x0") gives
// "\nSecTrustResultType:kSecTrustResultUnspecified\nCSSM_TP_APPLE_CERT_STATUS:0x0\n".
std::string ResultLines(const char* type, const char* leafStatus) {
  return std::string("\nSecTrustResultType:") + type + "\nCSSM_TP_APPLE_CERT_STATUS:" + leafStatus + "\n";
}

class CertverifyProgramTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so scratch_, caFile_ and ca_ all exist before
  // the CA certificate is written here.
  CertverifyProgramTest() { test::WritePem(caFile_, {ca_.certificate.get()}); }

  // Runs certverify with a plain English locale, no display and the test CA as extra anchor.
  ChildResult Run(const std::vector<std::string>& arguments, test_support::EnvironmentChanges environment = {}) {
    // CERTVERIFY_EXE is the path of the program under test, defined at build time.
    std::vector<std::string> argv = {CERTVERIFY_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Unsetting the display variables makes dialog mode report that nothing can be shown.
    // XDG_CONFIG_HOME points into the scratch folder, so runs do not use the real user
    // configuration.
    const test_support::EnvironmentChanges defaults = {
        {"LANG", "C"},          {"LC_ALL", std::nullopt},       {"LANGUAGE", std::nullopt},
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"CERTVERIFY_CA_FILE", caFile_.string()},
        {"CERTVERIFY_CA_PATH", std::nullopt},   {"XDG_CONFIG_HOME", scratch_.path().string()},
    };
    // std::map::insert keeps keys already present, so the caller's changes win over these
    // defaults. For example, the German test's LANG replaces "C".
    environment.insert(defaults.begin(), defaults.end());
    return test_support::RunChild(argv, {.environment = environment}, std::chrono::seconds(30));
  }

  std::string DeviceURI(std::uint16_t port) const { return "ipp://127.0.0.1:" + std::to_string(port) + "/ipp/print"; }

  // A TLS server presenting a certificate issued by the test CA with the given validity.
  std::unique_ptr<test::TlsTestServer> ServerFor(const TestIdentity& device) {
    // The server listens for as long as the returned pointer lives; the tests destroy it to free
    // the port.
    return std::make_unique<test::TlsTestServer>(std::vector<const X509*>{device.certificate.get()}, device.key.get());
  }

  test_support::ScratchFolder scratch_;
  // Relies on scratch_ being declared, and so built, before this member.
  std::filesystem::path caFile_ = scratch_.path() / "ca.pem";
  TestIdentity ca_ = test::MakeSelfSigned({.commonName = "Vantorel Test CA", .certificateAuthority = true});
  TestIdentity valid_ = test::MakeIssued({}, ca_);
  // Valid from thirty days ago until one day ago; debug mode reports its leaf status as 0x1.
  TestIdentity expired_ = test::MakeIssued({.validFromOffset = -30 * kDay, .validUntilOffset = -kDay}, ca_);
  // Valid from one day ahead; debug mode reports its leaf status as 0x2.
  TestIdentity notYetValid_ = test::MakeIssued({.validFromOffset = kDay, .validUntilOffset = 30 * kDay}, ca_);
  // Not issued by the test CA, so it fails the chain without a date problem (leaf status 0x0).
  TestIdentity selfSigned_ = test::MakeSelfSigned({});
};

TEST_F(CertverifyProgramTest, WithoutAURIChecksNothingAndExitsWithZero) {
  // Both the empty command line and a mode without a URI print only the two framing lines and exit
  // with 0.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"4"}}) {
    const ChildResult result = Run(arguments);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, kStart + Terminate(0));
  }
}

TEST_F(CertverifyProgramTest, DebugModeTellsTheResultTypeAndTheDeviceCertificatesStatus) {
  // A copy of the valid certificate with a corrupted signature. The key is duplicated so this
  // identity owns its own key.
  const TestIdentity brokenSigned{test::WithBrokenSignature(valid_.certificate.get()),
                                  test::EvpPkeyPtr(EVP_PKEY_dup(valid_.key.get()))};
  const std::string message = std::string(kTrustMessage) + "\n";
  struct Case {
    const char* what;
    const TestIdentity* device;
    int status;
    std::string lines;
  };
  // Exit status 1 goes with the two non-date results. The date failures exit with 0 and add the
  // trust message. A broken signature exits with 0 without the message.
  const Case cases[] = {
      {"issued by the test CA", &valid_, 1, ResultLines("kSecTrustResultUnspecified", "0x0")},
      {"self-signed", &selfSigned_, 1, ResultLines("kSecTrustResultRecoverableTrustFailure", "0x0")},
      {"expired", &expired_, 0, ResultLines("kSecTrustResultRecoverableTrustFailure", "0x1") + message},
      {"not yet valid", &notYetValid_, 0, ResultLines("kSecTrustResultRecoverableTrustFailure", "0x2") + message},
      {"broken signature", &brokenSigned, 0, ResultLines("kSecTrustResultFatalTrustFailure", "0x0")},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.what);
    // A fresh server for each case; it closes at the end of the iteration.
    const auto server = ServerFor(*expected.device);
    const ChildResult result = Run({"4", DeviceURI(server->port())});
    EXPECT_EQ(result.exit_status, expected.status);
    EXPECT_EQ(result.err, kStart + expected.lines + Terminate(expected.status));
  }
}

TEST_F(CertverifyProgramTest, QuietModeWritesOnlyTheTwoDebugLines) {
  for (const TestIdentity* device : {&valid_, &expired_, &selfSigned_}) {
    const auto server = ServerFor(*device);
    const ChildResult result = Run({"8", DeviceURI(server->port())});
    // In quiet mode the expired certificate gives 0, and the valid and self-signed ones give 1.
    const int status = device == &expired_ ? 0 : 1;
    EXPECT_EQ(result.exit_status, status);
    EXPECT_EQ(result.err, kStart + Terminate(status));
  }
  // Nothing listens on port 1. Quiet mode then prints no connect error, unlike debug mode, and
  // still exits with 0.
  const ChildResult unreachable = Run({"8", DeviceURI(1)});
  EXPECT_EQ(unreachable.exit_status, 0);
  EXPECT_EQ(unreachable.err, kStart + Terminate(0));
}

TEST_F(CertverifyProgramTest, MessageModeReportsDateFailuresAsErrors) {
  const std::string errorLine = std::string("ERROR: ") + kTrustMessage + "\n";
  for (const TestIdentity* device : {&expired_, &notYetValid_}) {
    const auto server = ServerFor(*device);
    // Mode 2 alone prints no result lines, only the error line for a date failure.
    const ChildResult result = Run({"2", DeviceURI(server->port())});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, kStart + errorLine + Terminate(0));
  }
  // With debug output too, the message still comes as an error line, after the result.
  const auto server = ServerFor(expired_);
  // Mode 6 combines messages (2) and debug (4).
  const ChildResult both = Run({"6", DeviceURI(server->port())});
  EXPECT_EQ(both.err, kStart + ResultLines("kSecTrustResultRecoverableTrustFailure", "0x1") + errorLine + Terminate(0));

  const auto trusted = ServerFor(valid_);
  // A trusted certificate in message mode prints nothing extra and exits with 1.
  const ChildResult quiet = Run({"2", DeviceURI(trusted->port())});
  EXPECT_EQ(quiet.exit_status, 1);
  EXPECT_EQ(quiet.err, kStart + Terminate(1));
}

TEST_F(CertverifyProgramTest, TheMessageNamesTheHostInTheUsersLanguage) {
  const auto server = ServerFor(expired_);
  // The host name from the URI, not its address, is what fills the message.
  const std::string uri = "ipp://localhost:" + std::to_string(server->port()) + "/ipp";
  const ChildResult english = Run({"2", uri});
  EXPECT_EQ(english.err,
            kStart + std::string("ERROR: The printer driver can't verify the identity of the MFP \"localhost\".\n") +
                Terminate(0));
  // These changes override Run's default LANG "C" and its removal of LANGUAGE, which selects the
  // German strings table.
  const ChildResult german = Run({"2", uri}, {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}});
  EXPECT_EQ(german.err,
            kStart + std::string("ERROR: Der Druckertreiber kann die Identität des MFP \"localhost\" nicht überprüfen.\n") +
                Terminate(0));
}

TEST_F(CertverifyProgramTest, AnUnreachableDeviceIsNotTrusted) {
  std::uint16_t closedPort = 0;
  {
    // The server is destroyed at the end of this block, so its port is closed when the program
    // connects.
    const auto gone = ServerFor(valid_);
    closedPort = gone->port();
  }
  const ChildResult result = Run({"4", DeviceURI(closedPort)});
  EXPECT_EQ(result.exit_status, 0);
  // The connect failure line names the host and carries the code -36, and the exit status is 0.
  EXPECT_EQ(result.err, kStart + std::string("Error:fail to connect server:127.0.0.1:-36\n") + Terminate(0));
}

TEST_F(CertverifyProgramTest, ThePortArgumentReplacesTheURIsPort) {
  const auto server = ServerFor(valid_);
  const std::string port = std::to_string(server->port());
  // The Secure Print pane's empty port field: port 0, which nothing answers on.
  const ChildResult empty = Run({"4", DeviceURI(server->port()), ""});
  EXPECT_EQ(empty.exit_status, 0);
  EXPECT_EQ(empty.err, kStart + std::string("Error:fail to connect server:127.0.0.1:-36\n") + Terminate(0));

  // The URI has no port; the third argument supplies the server's port.
  const ChildResult replaced = Run({"4", "ipp://127.0.0.1/ipp/print", port});
  EXPECT_EQ(replaced.exit_status, 1);
  EXPECT_EQ(replaced.err, kStart + ResultLines("kSecTrustResultUnspecified", "0x0") + Terminate(1));

  // A bare "host:port" as typed into a printer's address.
  EXPECT_EQ(Run({"8", "127.0.0.1:" + port}).exit_status, 1);
}

TEST_F(CertverifyProgramTest, AnOldDeviceIsProbedEvenUnderAStrictSystemPolicy) {
  // A system whose OpenSSL configuration refuses TLS 1.0 for ordinary connections.
  const std::filesystem::path strictConfig = scratch_.path() / "openssl-strict.cnf";
  // The child reads this file through OPENSSL_CONF; it raises the system minimum to TLS 1.2.
  std::ofstream(strictConfig) << "openssl_conf = default_conf\n[default_conf]\nssl_conf = ssl_sect\n"
                                 "[ssl_sect]\nsystem_default = system_default_sect\n"
                                 "[system_default_sect]\nMinProtocol = TLSv1.2\nCipherString = DEFAULT@SECLEVEL=2\n";
  // The server speaks at most TLS 1.0, yet the expected result is a full trusted check.
  test::TlsTestServer oldDevice({valid_.certificate.get()}, valid_.key.get(), {.maxProtocolVersion = TLS1_VERSION});
  const ChildResult result = Run({"4", DeviceURI(oldDevice.port())}, {{"OPENSSL_CONF", strictConfig.string()}});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, kStart + ResultLines("kSecTrustResultUnspecified", "0x0") + Terminate(1));
}

TEST_F(CertverifyProgramTest, ADeviceWithoutTLSGivesNoCertificate) {
  // With speakTls false the server accepts the TCP connection but never completes a handshake, so
  // no certificate arrives.
  test::TlsTestServer plain({valid_.certificate.get()}, valid_.key.get(), {.speakTls = false});
  const ChildResult result = Run({"4", DeviceURI(plain.port())});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, kStart + std::string("Error:fail to get certificate:0\n") + Terminate(0));
}

TEST_F(CertverifyProgramTest, AnUnusableCASettingIsReportedAndNotTrusted) {
  const auto server = ServerFor(valid_);
  const std::string missing = (scratch_.path() / "missing.pem").string();
  // Overrides the default CA file with a path that does not exist.
  const ChildResult result = Run({"4", DeviceURI(server->port())}, {{"CERTVERIFY_CA_FILE", missing}});
  EXPECT_EQ(result.exit_status, 0);
  const std::vector<std::string> lines = test_support::Lines(result.err);
  // Expected lines: the start line, the CA-file notice, the policy error and the terminate line.
  ASSERT_EQ(lines.size(), 4u) << result.err;
  // rfind with position 0 returns 0 only when lines[1] begins with the given prefix.
  EXPECT_EQ(lines[1].rfind("certverify: CERTVERIFY_CA_FILE names \"" + missing + "\"", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Error policy:-50");
}

TEST_F(CertverifyProgramTest, DialogModeWithoutADisplaySaysSoAndKeepsTheStatus) {
  const auto expired = ServerFor(expired_);
  // Mode 1 asks for dialogs; Run has removed DISPLAY and WAYLAND_DISPLAY.
  const ChildResult panel = Run({"1", DeviceURI(expired->port())});
  EXPECT_EQ(panel.exit_status, 0);
  EXPECT_EQ(panel.err, kStart + std::string("certverify: no display, the certificate trust panel cannot be shown\n") +
                           Terminate(0));

  // Port 0 cannot be connected to, so the alert path is taken instead of the trust panel.
  const ChildResult alert = Run({"1", DeviceURI(0)});
  EXPECT_EQ(alert.exit_status, 0);
  EXPECT_EQ(alert.err, kStart + std::string("certverify: no display, the alert cannot be shown\n") + Terminate(0));

  const auto trusted = ServerFor(valid_);
  const ChildResult quiet = Run({"1", DeviceURI(trusted->port())});
  EXPECT_EQ(quiet.exit_status, 1);
  EXPECT_EQ(quiet.err, kStart + Terminate(1));
}

}  // namespace
}  // namespace certverify
