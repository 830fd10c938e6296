#pragma once
// Simulated devices (tools/mfp-device) for the tests of a pane's SOAP exchange: each listens on
// its own loopback address, port 80 (so only as root), and a paced one holds its reply back
// until the test releases it. Also runs the main run loop until an exchange has got somewhere,
// gives a pane's fixture the devices and a spool folder for its tests, and runs a rival exchange
// under a pane's spool file name, as the same pane in another print dialog of this user would.
// Header only; a test that includes it links mfp_device_sim and the device services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/soap_exchange.h"
#include "platform/core/file_io.h"
#include "platform/toolkit/run_loop.h"
#include "tests/support/gate.h"
#include "tests/support/scratch_folder.h"
#include "tools/mfp-device/device_server.h"

namespace test_support {

class SimulatedDevices {
 public:
  SimulatedDevices() = default;
  ~SimulatedDevices() {
    gate_->Open();
    devices_.clear();  // waits for their connections to end
  }
  SimulatedDevices(const SimulatedDevices&) = delete;
  SimulatedDevices& operator=(const SimulatedDevices&) = delete;

  static bool CanListen() { return geteuid() == 0; }
  static std::string Address(int host) { return "127.0.0." + std::to_string(host); }

  // The device on 127.0.0.<host>:80; null (and a test failure) when it cannot listen.
  mfpdevice::DeviceServer* Start(int host, mfpdevice::Scenario scenario, bool paced = false) {
    if (paced) scenario.beforePiece = [gate = gate_](std::size_t) { gate->Wait(); };
    std::string error;
    auto device = mfpdevice::DeviceServer::Start(Address(host), 80, std::move(scenario), &error);
    EXPECT_NE(device, nullptr) << error;
    devices_.push_back(std::move(device));
    return devices_.back().get();
  }
  // Lets the paced devices started so far send their replies.
  void Release() {
    gate_->Open();
    gate_ = std::make_shared<Gate>();
  }

 private:
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::vector<std::unique_ptr<mfpdevice::DeviceServer>> devices_;
};

// An exchange of its own (its own deliverable, as in another process) that posts
// `requestDocument`, spools under `spoolFileName` and accepts any reply that is not empty; for
// the test that two dialogs asking their devices at the same time do not disturb each other.
class RivalExchange {
 public:
  RivalExchange(std::string spoolFileName, std::filesystem::path requestDocument)
      : context_(deliverable_, Pane(std::move(spoolFileName), std::move(requestDocument))) {}
  bool Start(const std::string& address) { return device::SendSoapRequest(address.c_str(), context_); }
  bool ended() const { return result_.has_value(); }
  std::optional<bool> result() const { return result_; }
  const std::string& reply() const { return reply_; }

 private:
  device::SoapPane Pane(std::string spoolFileName, std::filesystem::path requestDocument) {
    device::SoapPane pane;
    pane.requestDocument = std::move(requestDocument);
    pane.spoolFileName = std::move(spoolFileName);
    pane.replyParser = [this](std::string reply) {
      reply_ = std::move(reply);
      return !reply_.empty();
    };
    pane.completion = [this](bool success) { result_ = success; };
    return pane;
  }

  std::optional<bool> result_;
  std::string reply_;
  device::SoapDeliverable deliverable_;
  device::SoapContext context_;
};

// Runs the main run loop until `done`; false after `limit` of real time.
inline bool RunMainLoopUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!pf::RunLoop::Main().RunOnce(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The one request `device` got: the pane bundle's request document `document` (a file of
// <pde>/<bundle_identifier>.plugin/Contents/Resources, under 8 KiB) byte for byte, posted to the
// SOAP path with the action the devices expect.
inline void ExpectOneRequestWith(const mfpdevice::DeviceServer& device, const std::string& bundle_identifier,
                                 const std::string& document) {
  std::error_code error;
  const auto sent = pf::ReadWholeFile(std::filesystem::path(VANTOREL_PDE_DIR) / (bundle_identifier + ".plugin") /
                                          "Contents" / "Resources" / document,
                                      error);
  ASSERT_TRUE(sent) << error.message();
  EXPECT_LE(sent->size(), 8192u);
  const auto requests = device.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/vantorel-mfp-srv");
  EXPECT_EQ(requests[0].body, *sent);
  EXPECT_EQ(requests[0].Header("SOAPAction"), "\"JcnwMtkvwgBrcyg\"");
}

// A test fixture `Base` (a pane's) whose tests ask simulated devices: the devices, and a TMPDIR
// of the test's own for the exchange's spool file, live from SetUp to TearDown; the devices end
// before the fixture does, the run loop's clock is the real one again after it.
template <class Base>
class WithSimulatedDevices : public Base {
 protected:
  using Base::Base;
  void SetUp() override {
    spool_.emplace();
    devices_.emplace();
    Base::SetUp();
  }
  void TearDown() override {
    devices_.reset();
    Base::TearDown();
    pf::RunLoop::Main().SetClock(nullptr);
    spool_.reset();
  }

 public:
  static bool CanRunDevice() { return SimulatedDevices::CanListen(); }
  static std::string Address(int host) { return SimulatedDevices::Address(host); }
  // The device on 127.0.0.<host>:80; a paced one holds its reply back until ReleaseDevices().
  mfpdevice::DeviceServer* StartDevice(int host, mfpdevice::Scenario scenario, bool paced = false) {
    return devices_->Start(host, std::move(scenario), paced);
  }
  void ReleaseDevices() { devices_->Release(); }
  void StopDevices() { devices_.emplace(); }  // the old ones released and gone, their addresses free
  // Runs the main run loop until `done`; false after 10 s of real time.
  static bool RunUntil(const std::function<bool()>& done) { return RunMainLoopUntil(done); }

 private:
  std::optional<ScratchTmpdir> spool_;
  std::optional<SimulatedDevices> devices_;
};

}  // namespace test_support
