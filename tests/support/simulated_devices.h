#pragma once
// Simulated devices (tools/mfp-device) for the tests of a pane's SOAP exchange: each listens on
// its own loopback address, port 80 (so only as root), and a paced one holds its reply back
// until the test releases it. Also runs the main run loop until an exchange has got somewhere, and
// runs a rival exchange under a pane's spool file name, as the same pane in another print dialog
// of this user would. Header only; a test that includes it links mfp_device_sim and the device
// services.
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
#include "platform/toolkit/run_loop.h"
#include "tests/support/gate.h"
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

}  // namespace test_support
