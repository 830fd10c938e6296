// Pinning of device certificates trusted on their own word (self-signed or unknown issuer):
// certverify run as the pane runs it, against TLS servers on loopback, with the pin file in a
// scratch configuration folder; pin files that are damaged or not the user's own, and checks
// that run at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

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
    return CheckURI("ipp://127.0.0.1:" + std::to_string(port) + "/ipp/print", err);
  }
  int CheckURI(const std::string& uri, std::string* err = nullptr,
               const test_support::EnvironmentChanges& changes = {}) {
    test_support::ChildResult result = Start(uri, changes)->Wait(std::chrono::seconds(30));
    if (err) *err = result.err;
    return result.exited ? result.exit_status : -1;
  }
  std::unique_ptr<test_support::ChildProcess> Start(const std::string& uri,
                                                    const test_support::EnvironmentChanges& changes = {}) {
    test_support::EnvironmentChanges environment = {{"LANG", "C"},
                                                    {"LC_ALL", std::nullopt},
                                                    {"LANGUAGE", std::nullopt},
                                                    {"DISPLAY", std::nullopt},
                                                    {"WAYLAND_DISPLAY", std::nullopt},
                                                    {"CERTVERIFY_CA_FILE", caFile_.string()},
                                                    {"CERTVERIFY_CA_PATH", std::nullopt},
                                                    {"XDG_CONFIG_HOME", scratch_.path().string()}};
    for (const auto& [name, value] : changes) environment[name] = value;
    return std::make_unique<test_support::ChildProcess>(std::vector<std::string>{CERTVERIFY_EXE, "2", uri},
                                                        test_support::ChildOptions{.environment = environment});
  }

  // Pins `certificate` for the port as an earlier check would have.
  void Pin(std::uint16_t port, const TestIdentity& device) {
    std::filesystem::create_directories(pinFile_.parent_path());
    std::ofstream(pinFile_) << "127.0.0.1 " << port << " " << Sha256Fingerprint(device.certificate.get()) << "\n";
  }

  // The pins as a check reads them; a file that cannot be read or has bad lines fails the test.
  CertificatePins ReadPins() {
    std::string problem;
    std::vector<std::string> skipped;
    std::optional<CertificatePins> pins = CertificatePins::Read(pinFile_, &problem, &skipped);
    EXPECT_TRUE(pins) << problem;
    EXPECT_TRUE(skipped.empty()) << skipped.front();
    return pins.value_or(CertificatePins{});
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

// A line that is not a pin (a hand edit, a torn write) is skipped and said; the pins around it
// still hold, so a changed certificate is not taken for a first contact.
TEST_F(CertificatePinsTest, ABadLineIsSkippedAndReportedAndTheOtherPinsStand) {
  test::TlsTestServer server({otherSelfSigned_.certificate.get()}, otherSelfSigned_.key.get());
  Pin(server.port(), selfSigned_);
  {
    std::ofstream out(pinFile_, std::ios::app);
    out << "127.0.0.1 " << server.port() << " not-a-fingerprint\n";
    out << "printer-b.example 443 " << Sha256Fingerprint(selfSigned_.certificate.get()) << "\n";
  }
  const std::string pinned = PinFileText();
  std::string err;
  EXPECT_EQ(Check(server.port(), &err), 0);
  EXPECT_NE(err.find(pinFile_.string() + ":2: not a pin line, skipped"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(pinFile_.string() + ".corrupt"));
  EXPECT_EQ(PinFileText(), pinned);

  // A first contact elsewhere adds its pin and keeps every line, the bad one too.
  test::TlsTestServer fresh({selfSigned_.certificate.get()}, selfSigned_.key.get());
  EXPECT_EQ(Check(fresh.port()), 1);
  const std::string text = PinFileText();
  for (const std::string& line : test_support::Lines(pinned)) {
    EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  }
  EXPECT_NE(text.find("127.0.0.1 " + std::to_string(fresh.port()) + " "), std::string::npos) << text;
}

// A pin file that another user could have written, or that is no file at all, holds no pin this
// user made: self-signed and unknown-issuer certificates are then not trusted, with one line
// that says why, and nothing is written.
TEST_F(CertificatePinsTest, APinFileThatIsNotTheUsersOwnPrivateFileTrustsNoSelfSignedCertificate) {
  test::TlsTestServer server({selfSigned_.certificate.get()}, selfSigned_.key.get());
  const std::filesystem::path folder = pinFile_.parent_path();
  const std::filesystem::path elsewhere = scratch_.path() / "elsewhere";
  struct Case {
    const char* what;
    std::function<void()> make;  // after the right pin was written privately
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a world-writable file", [&] { ::chmod(pinFile_.c_str(), 0666); }, "writable by others"},
      {"a group-writable file", [&] { ::chmod(pinFile_.c_str(), 0620); }, "writable by others"},
      {"a world-writable folder", [&] { ::chmod(folder.c_str(), 0777); }, "writable by others"},
      {"another user's file", [&] { ASSERT_EQ(::chown(pinFile_.c_str(), 65534, 65534), 0); }, "another user"},
      {"another user's folder", [&] { ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0); }, "another user"},
      {"a directory",
       [&] {
         std::filesystem::remove(pinFile_);
         std::filesystem::create_directory(pinFile_);
       },
       "not a regular file"},
      {"a symbolic link",
       [&] {
         std::filesystem::rename(pinFile_, elsewhere);
         std::filesystem::create_symlink(elsewhere, pinFile_);
       },
       "not a regular file"},
      {"a named pipe",
       [&] {
         std::filesystem::remove(pinFile_);
         ASSERT_EQ(::mkfifo(pinFile_.c_str(), 0600), 0);
       },
       "not a regular file"},
      {"a folder that is a file",
       [&] {
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "";
       },
       "not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what).find("another user") != std::string::npos && ::geteuid() != 0) continue;
    std::filesystem::remove_all(scratch_.path() / "vantorel");
    std::filesystem::remove_all(elsewhere);
    Pin(server.port(), selfSigned_);
    ::chmod(folder.c_str(), 0700);
    ::chmod(pinFile_.c_str(), 0600);
    const std::string pinned = PinFileText();
    c.make();
    std::string err;
    EXPECT_EQ(Check(server.port(), &err), 0);
    const std::vector<std::string> lines = test_support::Lines(err);
    const auto said = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.starts_with("certverify: ") && line.find(c.why) != std::string::npos &&
             line.find("not trusted") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << err;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(pinFile_))) {
      EXPECT_EQ(PinFileText(), pinned);
    }
    if (std::filesystem::exists(elsewhere)) {
      EXPECT_EQ(test_support::ReadFile(elsewhere), pinned);
    }
  }
  // Without any configuration folder no pin can be kept, so none can be trusted either.
  std::string err;
  EXPECT_EQ(CheckURI("ipp://127.0.0.1:" + std::to_string(server.port()) + "/", &err,
                     {{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}}),
            0);
  EXPECT_NE(err.find("not trusted"), std::string::npos) << err;
}

// Checks of several devices at once (several print dialogs) each keep their pin.
TEST_F(CertificatePinsTest, FirstContactsAtTheSameTimeKeepEveryPin) {
  constexpr int kDevices = 10;
  std::vector<std::unique_ptr<test::TlsTestServer>> servers;
  std::vector<std::unique_ptr<test_support::ChildProcess>> checks;
  for (int i = 0; i < kDevices; ++i)
    servers.push_back(std::make_unique<test::TlsTestServer>(std::vector<const X509*>{selfSigned_.certificate.get()},
                                                            selfSigned_.key.get()));
  for (const auto& server : servers) checks.push_back(Start("ipp://127.0.0.1:" + std::to_string(server->port()) + "/"));
  for (auto& check : checks) {
    const test_support::ChildResult result = check->Wait(std::chrono::seconds(30));
    EXPECT_EQ(result.exit_status, 1) << result.err;
  }
  const CertificatePins pins = ReadPins();
  const std::string fingerprint = Sha256Fingerprint(selfSigned_.certificate.get());
  for (const auto& server : servers) EXPECT_EQ(pins.Find("127.0.0.1", server->port()), fingerprint) << server->port();
}

// A host that is neither a name nor an address is not checked at all: it would be probed at the
// address before the blank and its pin looked up under another name.
TEST_F(CertificatePinsTest, AHostWithABlankIsNotChecked) {
  test::TlsTestServer server({otherSelfSigned_.certificate.get()}, otherSelfSigned_.key.get());
  Pin(server.port(), selfSigned_);
  const std::string pinned = PinFileText();
  EXPECT_EQ(CheckURI("https://127.0.0.1 x:" + std::to_string(server.port()) + "/"), 0);
  EXPECT_EQ(PinFileText(), pinned);
}

TEST_F(CertificatePinsTest, PinsOfOtherDevicesSurviveANewPin) {
  std::string problem;
  std::vector<std::string> skipped;
  ASSERT_TRUE(CertificatePins::Update(
      pinFile_,
      [&](CertificatePins& pins) {
        pins.Set("printer-a.example", 443, Sha256Fingerprint(selfSigned_.certificate.get()));
        pins.Set("with space", 443, Sha256Fingerprint(selfSigned_.certificate.get()));  // cannot be a line
        return true;
      },
      &problem, &skipped))
      << problem;

  test::TlsTestServer server({otherSelfSigned_.certificate.get()}, otherSelfSigned_.key.get());
  EXPECT_EQ(Check(server.port()), 1);
  const CertificatePins reread = ReadPins();
  EXPECT_EQ(reread.Find("printer-a.example", 443), Sha256Fingerprint(selfSigned_.certificate.get()));
  EXPECT_EQ(reread.Find("127.0.0.1", server.port()), Sha256Fingerprint(otherSelfSigned_.certificate.get()));
  EXPECT_FALSE(reread.Find("with space", 443));
}

}  // namespace
}  // namespace certverify
