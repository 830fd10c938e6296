// Close runs certverify when secure printing is on: the real program against TLS servers on
// loopback (no display, so a dialog it would show counts as not trusted), and stand-in programs
// for the argument vector, a program that does not exist and one that never ends.
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/config.h"

#include "panes/secureprint/certificate_check.h"
#include "secure_print_fixture.h"
#include "stalling_device.h"
#include "test_pki.h"
#include "tls_test_server.h"

namespace sptest {
namespace {

using namespace vantorel;
using certverify::test::TestIdentity;

constexpr long kDay = 86400;

// Sets an environment variable for the test's children and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class CertificateCheckTest : public SecurePrintPaneTest {
 protected:
  // The pane on an IPP printer at the server's port, secure printing on (port 443 then replaced).
  void StartSecureOn(std::uint16_t port, const std::string& program, const std::string& time_limit = "30") {
    pane_test::UseSampleConfig("certverify-program = " + program + "\ncertverify-time-limit = " + time_limit + "\n");
    ASSERT_EQ(StartOn("ipp://127.0.0.1:" + std::to_string(port) + "/ipp/print"), 0);
    ASSERT_EQ(Click(kSecureCheckBoxID), 0);
    ASSERT_EQ(Text(kPortFieldID), "443");
    SetText(kPortFieldID, std::to_string(port));
  }

  // A stand-in program: a script of the given body, executable by the user.
  std::string Script(const std::string& name, const std::string& body) {
    const std::filesystem::path file = prefs_.path() / name;
    std::ofstream(file) << "#!/bin/sh\n" << body;
    ::chmod(file.c_str(), 0700);
    return file.string();
  }

  ScopedEnvironment noDisplay_{"DISPLAY", nullptr};
  ScopedEnvironment noWayland_{"WAYLAND_DISPLAY", nullptr};
  ScopedEnvironment pinFolder_{"XDG_CONFIG_HOME", prefs_.path().c_str()};
  ScopedEnvironment systemAnchorsOnly_{"CERTVERIFY_CA_FILE", nullptr};
};

TEST_F(CertificateCheckTest, ATrustedDeviceLetsThePaneCloseWithSecurePrintingOn) {
  const TestIdentity device = certverify::test::MakeSelfSigned({});
  certverify::test::TlsTestServer server({device.certificate.get()}, device.key.get());
  StartSecureOn(server.port(), CERTVERIFY_EXE);
  EXPECT_EQ(Close(), 0);
  EXPECT_TRUE(On(kSecureCheckBoxID));
  EXPECT_EQ(Pref("Secure Print"), pf::Value(true));
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("SecurePrint"), "1");
}

TEST_F(CertificateCheckTest, AnUntrustedDeviceKeepsThePaneOpenWithSecurePrintingOff) {
  const TestIdentity expired = certverify::test::MakeSelfSigned({.validFromOffset = -30 * kDay, .validUntilOffset = -kDay});
  certverify::test::TlsTestServer server({expired.certificate.get()}, expired.key.get());
  StartSecureOn(server.port(), CERTVERIFY_EXE);
  EXPECT_EQ(Close(), kDeviceNotTrusted);
  EXPECT_FALSE(On(kSecureCheckBoxID));
  EXPECT_EQ(Pref("Secure Print"), pf::Value(false));
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("SecurePrint"), "0");
}

TEST_F(CertificateCheckTest, CertverifyGetsDialogModeTheURIAndThePortText) {
  const std::filesystem::path args = prefs_.path() / "args";
  const std::string program = Script("record", "printf '%s\\n' \"$@\" > '" + args.string() + "'\nexit 1\n");
  pane_test::UseSampleConfig("certverify-program = " + program + "\n");
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  ASSERT_EQ(Click(kSecureCheckBoxID), 0);
  EXPECT_EQ(Close(), 0);
  std::ifstream in(args);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\nipp://10.0.0.9/ipp/print\n443\n");
}

TEST_F(CertificateCheckTest, WithSecurePrintingOffNothingRuns) {
  pane_test::UseSampleConfig("certverify-program = " + (prefs_.path() / "missing").string() + "\n");
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  EXPECT_EQ(Close(), 0);
}

TEST_F(CertificateCheckTest, AProgramThatCannotRunOrAStatusOtherThanOneRefuses) {
  for (const std::string& program :
       {(prefs_.path() / "missing").string(), Script("two", "exit 2\n"), Script("signal", "kill -TERM $$\n")}) {
    StartSecureOn(631, program);
    EXPECT_EQ(Close(), kDeviceNotTrusted) << program;
    EXPECT_FALSE(On(kSecureCheckBoxID)) << program;
    EXPECT_EQ(Text(kPortFieldID), "631") << "the port follows the check box back";
    Stop();
  }
}

// The one real slow case: a child that never ends is killed at the configured limit.
TEST_F(CertificateCheckTest, AChildThatNeverEndsIsEndedAtTheTimeLimit) {
  StartSecureOn(631, Script("hang", "exec sleep 60\n"), "0.3");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Close(), kDeviceNotTrusted);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_FALSE(On(kSecureCheckBoxID));
}

// What the check started goes with it at the time limit: a program that left a process of its
// own behind would keep running (and holding the device) after the pane gave up on it.
TEST_F(CertificateCheckTest, TheTimeLimitEndsWhatTheCheckStartedToo) {
  const std::filesystem::path pid_file = prefs_.path() / "grandchild";
  StartSecureOn(631, Script("family", "sleep 60 &\necho $! > '" + pid_file.string() + "'\nwait\n"), "0.5");
  EXPECT_EQ(Close(), kDeviceNotTrusted);
  std::ifstream in(pid_file);
  pid_t grandchild = 0;
  ASSERT_TRUE(in >> grandchild);
  // Gone, or a zombie that its new parent has not reaped yet.
  auto ended = [grandchild] {
    std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
    std::string pid, name, state;
    return !(stat >> pid >> name >> state) || state == "Z";
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ended() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended());
  if (!ended()) ::kill(grandchild, SIGKILL);
}

// A device that takes the connection and then stalls, trickles or never answers holds neither
// certverify nor the pane beyond their limits.
TEST_F(CertificateCheckTest, AStallingOrTricklingDeviceIsGivenUpOnAtTheTimeLimit) {
  for (const bool trickle : {false, true}) {
    SCOPED_TRACE(trickle ? "trickling" : "silent");
    certverify::test::StallingDevice device(trickle);
    StartSecureOn(device.port(), CERTVERIFY_EXE, "1");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Close(), kDeviceNotTrusted);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(On(kSecureCheckBoxID));
    Stop();
  }
}

TEST(CertificateCheckConfigurationTest, TimeLimitFromTheConfigurationElseTheDefault) {
  struct Case {
    const char* text;
    std::chrono::milliseconds limit;
  } const cases[] = {{"0.3", std::chrono::milliseconds(300)}, {"0", std::chrono::milliseconds(0)},
                     {"12", std::chrono::seconds(12)},        {"-1", secureprint::kDefaultCheckTimeLimit},
                     {"ten", secureprint::kDefaultCheckTimeLimit}, {"", secureprint::kDefaultCheckTimeLimit}};
  for (const Case& c : cases) {
    pf::Config config;
    config.Set(secureprint::kCheckTimeLimitKey, c.text);
    pf::SetDeploymentConfig(config);
    EXPECT_EQ(secureprint::CertificateCheck::FromConfiguration().timeLimit, c.limit) << c.text;
  }
  pf::SetDeploymentConfig(pf::Config{});
  EXPECT_EQ(std::filesystem::path(secureprint::CertificateCheck::FromConfiguration().program).filename(), "certverify");
}

}  // namespace
}  // namespace sptest
