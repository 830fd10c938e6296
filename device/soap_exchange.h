#pragma once
// The SOAP exchange with the device: an HTTP POST of the pane's request document to the
// device's service, read on the main run loop, spooled to a private file, handed whole to the
// pane's reply parser, and ended by the pane's completion. The device has 20 seconds to send
// its first data and then at most 5 seconds between deliveries; the HTTP status is not
// examined, the body alone decides.
//
// One SoapDeliverable per pane deliverable (it holds the time-out timer and the last URL);
// one SoapContext per pane instance. A context ends its running exchange when it is destroyed,
// so no stream event or time-out ever reaches a freed context. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/http_stream.h"
#include "platform/core/unique_fd.h"
#include "platform/toolkit/run_loop.h"

namespace device {

inline constexpr const char* kSoapActionHeader = "SOAPAction: \"JcnwMtkvwgBrcyg\"";
inline constexpr const char* kSoapContentTypeHeader = "Content-Type: application/soap; charset=\"utf-8\"";
inline constexpr double kFirstDataTimeout = 20.0;    // seconds from the request to the first data
inline constexpr double kBetweenDataTimeout = 5.0;   // seconds between deliveries and to the end

// What a pane supplies.
struct SoapPane {
  std::filesystem::path requestDocument;  // the bundle's request document (may be missing)
  std::string spoolFileName;              // "vwxyz" (Job Control) or "zyxwv"
  // Gets the whole reply body; true when the reply was read and accepted.
  std::function<bool(std::string reply)> replyParser;
  // Runs once when an exchange ends, with its success.
  std::function<void(bool success)> completion;
};

class SoapContext;

// Per deliverable: one time-out timer (replaced by every new exchange) and the last URL.
// Must outlive the contexts that use it.
class SoapDeliverable {
 public:
  SoapDeliverable() = default;
  ~SoapDeliverable();  // removes the timer
  SoapDeliverable(const SoapDeliverable&) = delete;
  SoapDeliverable& operator=(const SoapDeliverable&) = delete;

  pf::EventLoopTimerRef timer() const { return timer_; }
  // Removes the previous timer and installs a one-shot timer for `context`'s exchange.
  void ArmTimeout(SoapContext& context, double delay);
  // The next calls act only while the timer guards `context`'s exchange.
  void PostponeTimeout(const SoapContext& context, double delay);
  void DisarmTimeout(const SoapContext& context);  // parked: installed, never fires
  void ReleaseTimeout(const SoapContext& context);  // removed: the context is going away

  std::string lastUrl;  // the URL of the most recent request

 private:
  pf::EventLoopTimerRef timer_;
  pf::EventLoopTimerUPP timerProc_ = nullptr;  // created once, on first use
  const SoapContext* guarded_ = nullptr;       // whose exchange the timer guards
};

// Per pane instance: the running exchange's stream and spool file.
class SoapContext {
 public:
  SoapContext(SoapDeliverable& deliverable, SoapPane pane);
  ~SoapContext();  // ends a running exchange without running the completion
  SoapContext(const SoapContext&) = delete;
  SoapContext& operator=(const SoapContext&) = delete;

  bool running() const { return stream != nullptr; }
  bool spoolOpen() const { return spoolFork.valid(); }

  SoapDeliverable& deliverable;
  SoapPane pane;
  std::unique_ptr<HttpReadStream> stream;  // the running exchange's stream, or none
  pf::UniqueFd spoolFork;                  // the spool file, while it is open
  std::size_t replyBytes = 0;              // body bytes received by the running exchange
  std::shared_ptr<int> life = std::make_shared<int>(0);  // for work posted to the run loop
};

// Marks the spool file as not open (closing it if it is).
void soapInitialize(SoapContext& context);
// Starts an exchange with the device at `address`, or at the last URL when `address` is null.
// False when it could not start; the completion then reports failure on the next run-loop turn.
bool SendSoapRequest(const char* address, SoapContext& context);
// 0 or -errno. With `create`: a new empty spool file; without: reopens the existing one.
int CreateSpoolFile(SoapContext& context, bool create);
void ReadStreamClientCallBack(HttpReadStream& stream, StreamEvent event, SoapContext* context);
// The time-out: closes the spool file and completes with failure.
void NetworkTimeoutTimerProc(pf::EventLoopTimerRef timer, void* context);
// Reads the spool file whole and hands it to the pane's reply parser; true when accepted.
bool SaveListFiles(SoapContext& context);
// Ends the exchange (timer disarmed, stream released) and runs the pane's completion.
void TerminateDownload(SoapContext& context, bool success);
// Ends the exchange like TerminateDownload, and closes the spool file, without the completion.
void StopDownload(SoapContext& context);
void CloseSpoolFile(SoapContext& context);

}  // namespace device
