#include "tests/soap/device_fixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "device/soap_reply.h"

namespace soaptest {

device::SoapPane RecordingPane(PaneRecord& record, std::filesystem::path document, std::string spoolName) {
  device::SoapPane pane;
  pane.requestDocument = std::move(document);
  pane.spoolFileName = std::move(spoolName);
  pane.replyParser = [&record](std::string reply) {
    record.replies.push_back(reply);
    return device::ParseSoapReply(reply).has_value();
  };
  pane.completion = [&record](bool success) {
    record.completions.push_back(success);
    record.completionTimes.push_back(pf::RunLoop::Main().Now());
  };
  return pane;
}

std::filesystem::path SourceResource(const std::string& relative) {
  return std::filesystem::path(VANTOREL_SOURCE_DIR) / "resources" / relative;
}

void ExchangeTest::SetUp() {
  if (geteuid() != 0) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  // The spool folder lives under TMPDIR: a folder of its own keeps parallel tests apart.
  scratchTmpdir_.emplace();
  tmpdir_ = scratchTmpdir_->path();
  loop().Reset();
  clock_ = std::make_shared<pf::ManualClock>(1000.0);
  loop().SetClock(clock_);
}

void ExchangeTest::StopDevices() {
  gate_->OpenAll();  // a device thread waiting for its next piece must be able to finish
  devices_.clear();
  gate_ = std::make_shared<Gate>();
}

void ExchangeTest::TearDown() {
  StopDevices();
  loop().Reset();
  loop().SetClock(nullptr);
  scratchTmpdir_.reset();
}

mfpdevice::DeviceServer* ExchangeTest::StartDevice(int host, mfpdevice::Scenario scenario) {
  std::string error;
  auto device = mfpdevice::DeviceServer::Start("127.0.0." + std::to_string(host), 80, std::move(scenario), &error);
  if (!device) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  devices_.push_back(std::move(device));
  return devices_.back().get();
}

mfpdevice::DeviceServer* ExchangeTest::StartPacedDevice(int host, mfpdevice::Scenario scenario) {
  std::shared_ptr<Gate> gate = gate_;
  scenario.beforePiece = [gate](std::size_t index) { gate->WaitFor(index); };
  return StartDevice(host, std::move(scenario));
}

bool ExchangeTest::PumpUntil(const std::function<bool()>& done, double realSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!loop().RunOnce(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void ExchangeTest::AdvanceClock(double seconds) {
  // The run jumps the clock from timer to timer, so each fires at its own time.
  loop().Run(nullptr, seconds);
  while (loop().RunOnce(false)) {  // what fell due at the very end
  }
}

double ExchangeTest::TimeoutAt(const device::SoapDeliverable& deliverable) {
  return loop().TimerNextFire(deliverable.timer().id);
}

}  // namespace soaptest
