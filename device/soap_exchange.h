#pragma once
// The SOAP exchange with the device: an HTTP POST of the pane's request document to the
// device's service, read on the main run loop, spooled to a private file, handed whole to the
// pane's reply parser, and ended by the pane's completion. The device has 20 seconds to send
// its first data and then at most 5 seconds between deliveries; the HTTP status is not
// examined, the body alone decides.
//
// The states of an exchange, and what moves it:
//   idle       -> waiting     SendSoapRequest (a request that cannot start: -> failed)
//   waiting    -> receiving   the first bytes; receiving -> receiving on each further delivery
//   waiting or receiving -> parsing     the end of the reply
//   waiting or receiving -> failed      an error event, an empty read, an oversized reply, the time-out
//   parsing    -> done or failed        the pane's parser accepts or rejects the reply
//   any        -> idle        StopDownload (a dialog's stop), soapInitialize, the start of a new
//                             request, the context's destruction: without the completion
// Entering done or failed runs the completion once. SoapContext::SetState is the one place
// that changes the state, and with it what the state holds:
//   entering waiting   creates the exchange's own spool file and arms the time-out (20 s),
//                      replacing the deliverable's previous timer;
//   receiving          every delivery postpones the time-out (5 s);
//   parsing            releases the stream and parks the time-out; the spool file stays open,
//                      and the reply is read back through it;
//   any other state    also closes the spool file and removes it.
//
// One SoapDeliverable per pane deliverable (it holds the time-out timer and the last URL);
// one SoapContext per pane instance. A context ends its running exchange when it is destroyed,
// without the completion, so no stream event or time-out ever reaches a freed context.
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/http_stream.h"
#include "framework/life_token.h"
#include "platform/core/unique_fd.h"
#include "platform/toolkit/run_loop.h"

namespace device {

inline constexpr const char* kSoapActionHeader = "SOAPAction: \"JcnwMtkvwgBrcyg\"";
inline constexpr const char* kSoapContentTypeHeader = "Content-Type: application/soap; charset=\"utf-8\"";
inline constexpr double kFirstDataTimeout = 20.0;    // seconds from the request to the first data
inline constexpr double kBetweenDataTimeout = 5.0;   // seconds between deliveries and to the end

enum class SoapState {
  kIdle,       // no exchange, or one stopped without its completion
  kWaiting,    // the request is on its way; no reply data yet
  kReceiving,  // reply data arrives and is spooled
  kParsing,    // the reply is complete and goes to the pane's parser
  kDone,       // ended with an accepted reply
  kFailed,     // ended without one (start failure, transfer error, time-out, rejected reply)
};

const char* SoapStateName(SoapState state);  // "idle", "waiting", ...

// What a pane supplies.
struct SoapPane {
  std::filesystem::path requestDocument;  // the bundle's request document (may be missing)
  std::string spoolFileName;              // "vwxyz" (Job Control) or "zyxwv": the spool files' prefix
  // Gets the whole reply body; true when the reply was read and accepted.
  std::function<bool(std::string reply)> replyParser;
  // Runs once when an exchange ends, with its success.
  std::function<void(bool success)> completion;
  // Optional: told of each change of state once the new state holds its resources; not told
  // when the context is destroyed. It must not start or stop an exchange.
  std::function<void(SoapState from, SoapState to)> stateChanged;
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

  std::string lastUrl;      // the URL of the most recent request
  std::string lastAddress;  // the address it was asked for, as given (also when it made no URL)

 private:
  friend class SoapContext;  // its SetState alone moves the timer
  // Removes the previous timer and installs a one-shot timer for `context`'s exchange.
  void ArmTimeout(SoapContext& context, double delay);
  // The next calls act only while the timer guards `context`'s exchange.
  void PostponeTimeout(const SoapContext& context, double delay);
  void DisarmTimeout(const SoapContext& context);   // parked: installed, never fires
  void ReleaseTimeout(const SoapContext& context);  // removed: the context is going away

  pf::EventLoopTimerRef timer_;
  pf::EventLoopTimerUPP timerProc_ = nullptr;  // created once, on first use
  const SoapContext* guarded_ = nullptr;       // whose exchange the timer guards
};

// Per pane instance: the state of its exchange, and the stream and spool file it holds.
class SoapContext {
 public:
  SoapContext(SoapDeliverable& deliverable, SoapPane pane);
  ~SoapContext();  // ends a running exchange without running the completion
  SoapContext(const SoapContext&) = delete;
  SoapContext& operator=(const SoapContext&) = delete;

  SoapState state() const { return state_; }
  // Waiting, receiving or parsing: the completion is still to come.
  bool running() const {
    return state_ == SoapState::kWaiting || state_ == SoapState::kReceiving || state_ == SoapState::kParsing;
  }
  bool spoolOpen() const { return spoolFork_.valid(); }
  // The running exchange's spool file in the private spool folder (pane.spoolFileName, a dash and
  // a tail of its own); empty when there is none.
  const std::string& spoolFileName() const { return spoolName_; }

  SoapDeliverable& deliverable;
  SoapPane pane;

 private:
  // The exchange's steps, below, under the names the device protocol gives them.
  friend void soapInitialize(SoapContext&);
  friend bool SendSoapRequest(const char*, SoapContext&);
  friend int CreateSpoolFile(SoapContext&, bool);
  friend void ReadStreamClientCallBack(HttpReadStream&, StreamEvent, SoapContext*);
  friend bool SaveListFiles(SoapContext&);
  friend void TerminateDownload(SoapContext&, bool);
  friend void StopDownload(SoapContext&);
  friend void CloseSpoolFile(SoapContext&);

  void SetState(SoapState next);  // the one place the state changes

  SoapState state_ = SoapState::kIdle;
  std::unique_ptr<HttpReadStream> stream_;  // while waiting or receiving
  pf::UniqueFd spoolFork_;                  // the spool file, while it is open
  std::string spoolName_;                   // made by this exchange, removed when it ends
  std::size_t replyBytes_ = 0;              // body bytes received by the running exchange
  vantorel::LifeToken life_;                // for work posted to the run loop
};

// Ends any exchange of the context (to idle, without the completion).
void soapInitialize(SoapContext& context);
// Starts an exchange with the device at `address`, or at the last URL when `address` is null:
// idle, then waiting. False when it could not start: the context is then failed and the
// completion reports failure on the next run-loop turn (unless another exchange started).
bool SendSoapRequest(const char* address, SoapContext& context);
// 0 or -errno. With `create`: a new empty spool file of this exchange's own (its name in
// spoolFileName()); without: reopens it unless it is still open.
int CreateSpoolFile(SoapContext& context, bool create);
// The stream's events: bytes move waiting/receiving to receiving (an empty read or a reply
// over kMaxSoapReplyBytes fails it), the end goes on to parsing, an error fails it.
void ReadStreamClientCallBack(HttpReadStream& stream, StreamEvent event, SoapContext* context);
// The time-out: fails the exchange that waits for data.
void NetworkTimeoutTimerProc(pf::EventLoopTimerRef timer, void* context);
// Enters parsing, reads the spool file whole through its descriptor and hands it to the pane's
// reply parser; true when accepted.
bool SaveListFiles(SoapContext& context);
// Ends the exchange, done or failed, and runs the pane's completion.
void TerminateDownload(SoapContext& context, bool success);
// Ends the exchange without the completion: back to idle (a dialog's stop).
void StopDownload(SoapContext& context);
void CloseSpoolFile(SoapContext& context);

}  // namespace device
