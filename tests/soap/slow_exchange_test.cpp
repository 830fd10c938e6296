// The real 20 s / 5 s time-outs against the mfp-device program on the system clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "device/soap_exchange.h"
#include "device/soap_reply.h"
#include "platform/toolkit/run_loop.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tools/mfp-device/device_replies.h"

namespace {

// mfp-device as a child process, ready once it printed its "listening on" line; ended when the
// object goes.
class DeviceProcess {
 public:
  explicit DeviceProcess(const std::vector<std::string>& argv) : process_(argv) {
    // value_or("") makes a child that stays silent for 10 s, or closes its output, count as not
    // ready instead of ending the test with an exception.
    ready_ = process_.ReadLine(std::chrono::seconds(10)).value_or("").starts_with("listening on ");
  }
  bool ready() const { return ready_; }

 private:
  test_support::ChildProcess process_;
  bool ready_ = false;
};

class RealTimeOuts : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body, so no device is started without root.
    if (geteuid() != 0) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
    tmpdir_.emplace();
    pf::RunLoop::Main().Reset();
    // The run loop is reset and given no custom clock, so the 20 s and 5 s limits pass in real
    // time as measured against steady_clock below.
    pf::RunLoop::Main().SetClock(nullptr);
  }
  void TearDown() override {
    // The run loop is cleared before the scratch folder goes, so nothing left from the exchange
    // still refers to it.
    pf::RunLoop::Main().Reset();
    tmpdir_.reset();
  }

  // Runs one exchange with a device paced in four pieces; returns its success and duration.
  std::pair<bool, double> Exchange(const std::string& host, std::vector<std::string> pacing) {
    mfpdevice::Scenario scenario;
    scenario.folders = std::vector<mfpdevice::Folder>{{"Sales", false, true}, {"Board", true, true}};
    // The chunk size rounds up so the reply comes in at most four pieces: a 1001-byte reply gives
    // 251-byte pieces, the last one 248.
    std::size_t size = mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, scenario).size();
    std::vector<std::string> args = {MFP_DEVICE_PATH,  "--address",    host,
                                     "--folder",       "Sales",        "--folder",
                                     "Board:password", "--chunk-size", std::to_string((size + 3) / 4)};
    args.insert(args.end(), pacing.begin(), pacing.end());
    DeviceProcess deviceProcess(args);
    // EXPECT rather than ASSERT, because ASSERT macros can only be used in functions returning
    // void and this one returns a pair.
    EXPECT_TRUE(deviceProcess.ready());

    std::vector<bool> completions;
    device::SoapDeliverable deliverable;
    device::SoapPane pane;
    pane.requestDocument = std::filesystem::path(VANTOREL_SOURCE_DIR) / "resources/jobcontrol/listfiles2.xml";
    pane.spoolFileName = "vwxyz";
    // The parser only reports whether the reply parses; the tree itself is dropped.
    pane.replyParser = [](std::string reply) { return device::ParseSoapReply(reply).has_value(); };
    pane.completion = [&](bool success) { completions.push_back(success); };
    device::SoapContext context(deliverable, pane);

    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(device::SendSoapRequest(host.c_str(), context));
    // The 45 s cap lies above the slowest expected exchange, so a hang shows up as an empty
    // completions list rather than a stuck test.
    pf::RunLoop::Main().Run([&] { return !completions.empty(); }, 45.0);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(completions.size(), 1u);
    // Success needs a first completion that reported true; a missing completion counts as failure.
    return {!completions.empty() && completions[0], elapsed};
  }

  std::optional<test_support::ScratchTmpdir> tmpdir_;
};

TEST_F(RealTimeOuts, FirstDataAfter19sThenEvery4sCompletes) {
  // Each wait stays under its limit: 19 s before the first data against 20 s, and 4 s between
  // pieces against 5 s.
  auto [success, elapsed] = Exchange("127.0.0.40", {"--first-byte-delay", "19000", "--chunk-delay", "4000"});
  EXPECT_TRUE(success);
  // 30.5 s sits just under 19 s plus three 4 s pauses between four pieces, leaving a little slack
  // for timing.
  EXPECT_GE(elapsed, 30.5);
}

TEST_F(RealTimeOuts, PauseOf6sBetweenPiecesTimesOutAfter5s) {
  auto [success, elapsed] = Exchange("127.0.0.41", {"--chunk-delay", "6000"});
  EXPECT_FALSE(success);
  // A time between 4.9 s and 6.0 s shows the 5 s limit ended the exchange before the 6 s piece
  // arrived.
  EXPECT_GE(elapsed, 4.9);
  EXPECT_LT(elapsed, 6.0);
}

}  // namespace
