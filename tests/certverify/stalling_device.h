#pragma once
// A device that takes a TLS client's connection and then stalls: it says nothing, or it
// announces a 16 KB handshake record and trickles it out a byte at a time, each byte well within
// any per-read time-out.
#include <atomic>
#include <cstdint>
#include <thread>

#include "loopback_listener.h"

namespace certverify::test {

class StallingDevice {
 public:
  explicit StallingDevice(bool trickle);
  ~StallingDevice();
  StallingDevice(const StallingDevice&) = delete;
  StallingDevice& operator=(const StallingDevice&) = delete;
  std::uint16_t port() const { return listener_.port; }

 private:
  LoopbackListener listener_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace certverify::test
