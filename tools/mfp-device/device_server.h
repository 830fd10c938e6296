#pragma once
// The simulated device: an HTTP server on a loopback address that answers the SOAP service
// path like a printer would, following a scenario, and records every request it gets.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/mfp-device/device_scenario.h"

struct MHD_Daemon;

namespace mfpdevice {

inline constexpr const char* kServicePath = "/vantorel-mfp-srv";
inline constexpr const char* kMovedServicePath = "/vantorel-mfp-srv/moved";

struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body;

  // The value of the first header of that name (compared ignoring case); empty when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

class DeviceServer {
 public:
  // Listens on address:port; the address must be a loopback IPv4 address (127.0.0.0/8).
  // Port 0 picks a free port. nullptr with *error when it cannot listen.
  static std::unique_ptr<DeviceServer> Start(const std::string& address, std::uint16_t port,
                                             Scenario scenario, std::string* error);
  ~DeviceServer();  // cuts short any delay and waits for the connections to end
  DeviceServer(const DeviceServer&) = delete;
  DeviceServer& operator=(const DeviceServer&) = delete;

  const std::string& address() const { return address_; }
  std::uint16_t port() const { return port_; }
  std::string ServiceUrl() const;

  std::vector<RecordedRequest> Requests() const;
  // Called on the connection's thread for every complete request, after it is recorded.
  void SetRequestObserver(std::function<void(const RecordedRequest&)> observer);

  // Internal, for the connection handlers.
  struct Connection;
  int Answer(void* connection, Connection& state);
  // Waits up to `ms`; false when the server is stopping.
  bool Pause(int ms);
  const Scenario& scenario() const { return scenario_; }

 private:
  DeviceServer(std::string address, Scenario scenario);

  std::string address_;
  std::uint16_t port_ = 0;
  Scenario scenario_;
  MHD_Daemon* daemon_ = nullptr;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<RecordedRequest> requests_;
  std::function<void(const RecordedRequest&)> observer_;
};

}  // namespace mfpdevice
