// The real 20 s / 5 s time-outs against the mfp-device program on the system clock.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "device/soap_exchange.h"
#include "device/soap_reply.h"
#include "platform/toolkit/run_loop.h"
#include "tools/mfp-device/device_replies.h"

extern char** environ;

namespace {

// mfp-device as a child process, ready once it printed its "listening on" line.
class DeviceProcess {
 public:
  explicit DeviceProcess(std::vector<std::string> args) {
    args.insert(args.begin(), MFP_DEVICE_PATH);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    pollfd wait{out[0], POLLIN, 0};
    while (pid_ > 0 && line.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
      char c;
      if (read(out[0], &c, 1) != 1) break;
      line += c;
    }
    close(out[0]);
    ready_ = line.starts_with("listening on ");
  }
  ~DeviceProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

class RealTimeOuts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
    char pattern[] = "/tmp/soap-slow-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    tmpdir_ = pattern;
    setenv("TMPDIR", pattern, 1);
    pf::RunLoop::Main().Reset();
    pf::RunLoop::Main().SetClock(nullptr);
  }
  void TearDown() override {
    pf::RunLoop::Main().Reset();
    std::error_code ignored;
    if (!tmpdir_.empty()) std::filesystem::remove_all(tmpdir_, ignored);
  }

  // Runs one exchange with a device paced in four pieces; returns its success and duration.
  std::pair<bool, double> Exchange(const std::string& host, std::vector<std::string> pacing) {
    mfpdevice::Scenario scenario;
    scenario.folders = std::vector<mfpdevice::Folder>{{"Sales", false, true}, {"Board", true, true}};
    std::size_t size = mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, scenario).size();
    std::vector<std::string> args = {"--address", host, "--folder", "Sales", "--folder", "Board:password",
                                     "--chunk-size", std::to_string((size + 3) / 4)};
    args.insert(args.end(), pacing.begin(), pacing.end());
    DeviceProcess deviceProcess(args);
    EXPECT_TRUE(deviceProcess.ready());

    std::vector<bool> completions;
    device::SoapDeliverable deliverable;
    device::SoapPane pane;
    pane.requestDocument = std::filesystem::path(VANTOREL_SOURCE_DIR) / "resources/jobcontrol/listfiles2.xml";
    pane.spoolFileName = "vwxyz";
    pane.replyParser = [](std::string reply) { return device::ParseSoapReply(reply).has_value(); };
    pane.completion = [&](bool success) { completions.push_back(success); };
    device::SoapContext context(deliverable, pane);

    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(device::SendSoapRequest(host.c_str(), context));
    pf::RunLoop::Main().Run([&] { return !completions.empty(); }, 45.0);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(completions.size(), 1u);
    return {!completions.empty() && completions[0], elapsed};
  }

  std::filesystem::path tmpdir_;
};

TEST_F(RealTimeOuts, FirstDataAfter19sThenEvery4sCompletes) {
  auto [success, elapsed] = Exchange("127.0.0.40", {"--first-byte-delay", "19000", "--chunk-delay", "4000"});
  EXPECT_TRUE(success);
  EXPECT_GE(elapsed, 30.5);
}

TEST_F(RealTimeOuts, PauseOf6sBetweenPiecesTimesOutAfter5s) {
  auto [success, elapsed] = Exchange("127.0.0.41", {"--chunk-delay", "6000"});
  EXPECT_FALSE(success);
  EXPECT_GE(elapsed, 4.9);
  EXPECT_LT(elapsed, 6.0);
}

}  // namespace
