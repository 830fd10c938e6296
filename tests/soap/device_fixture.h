#pragma once
// Shared pieces of the exchange tests: the simulated device on its own 127.0.0.N:80, a gate
// that paces its reply pieces, a private TMPDIR, the main run loop on a manual clock, and a
// pane stand-in that records what the exchange reports.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/soap_exchange.h"
#include "platform/toolkit/run_loop.h"
#include "tests/support/scratch_folder.h"
#include "tools/mfp-device/device_server.h"

namespace soaptest {

// Lets the device send body piece i only after Release() was called i + 1 times.
class Gate {
 public:
  void Release() {
    {
      std::lock_guard lock(mutex_);
      ++released_;
    }
    wake_.notify_all();
  }
  void OpenAll() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    wake_.notify_all();
  }
  void WaitFor(std::size_t index) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return open_ || released_ > index; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t released_ = 0;
  bool open_ = false;
};

// What the pane hooks saw.
struct PaneRecord {
  std::vector<bool> completions;
  std::vector<double> completionTimes;
  std::vector<std::string> replies;
};

// A pane whose parser accepts any well-formed reply.
device::SoapPane RecordingPane(PaneRecord& record, std::filesystem::path document, std::string spoolName = "vwxyz");

std::filesystem::path SourceResource(const std::string& relative);  // resources/<relative>

// Tests run as root (port 80); without root they are skipped.
class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  pf::RunLoop& loop() { return pf::RunLoop::Main(); }
  pf::ManualClock& clock() { return *clock_; }

  // Starts the simulated device on 127.0.0.<host>:80 (a failure fails the test: nullptr).
  mfpdevice::DeviceServer* StartDevice(int host, mfpdevice::Scenario scenario);
  // The same, with its reply pieces held back until gate().Release().
  mfpdevice::DeviceServer* StartPacedDevice(int host, mfpdevice::Scenario scenario);
  Gate& gate() { return *gate_; }
  // Stops every device started so far (and lets paced ones finish).
  void StopDevices();

  // Runs the loop's due work and ready descriptors until `done`, without moving the manual
  // clock (real time passes, clock time does not); false after `realSeconds`.
  bool PumpUntil(const std::function<bool()>& done, double realSeconds = 10.0);
  // Runs the loop for `seconds` of clock time; timers fire at their own times on the way.
  void AdvanceClock(double seconds);
  // Clock time at which the deliverable's time-out fires next, or < 0 when parked.
  double TimeoutAt(const device::SoapDeliverable& deliverable);

  std::filesystem::path tmpdir_;

 private:
  std::optional<test_support::ScratchTmpdir> scratchTmpdir_;
  std::shared_ptr<pf::ManualClock> clock_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::vector<std::unique_ptr<mfpdevice::DeviceServer>> devices_;
};

}  // namespace soaptest
