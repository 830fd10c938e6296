/*
 * SendSoapRequest builds the POST and opens the stream, whose events arrive in
 * ReadStreamClientCallBack. Each chunk is appended to the spool file, and at the end SaveListFiles
 * reads the spool back for the pane's parser before TerminateDownload runs the completion. Every
 * stream, spool and timer change goes through SetState. The deliverable's single timer is re-armed
 * by each new exchange and obeys only the context it currently guards.
 */
#include "device/soap_exchange.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "device/request_document.h"
#include "device/soap_reply.h"
#include "device/soap_url.h"
#include "device/spool_file.h"

namespace device {
namespace {

// Bytes taken from the stream per HasBytesAvailable event, into a stack buffer.
constexpr std::size_t kReadChunk = 8192;

// Appends to the spool file; a write that fails is dropped (the end then finds the reply short).
void AppendToSpool(const pf::UniqueFd& spool, const char* data, std::size_t size) {
  // An invalid descriptor (the spool could not be made) drops every chunk; a partial write
  // continues from where it stopped.
  while (spool.valid() && size > 0) {
    ssize_t written = ::write(spool.get(), data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

std::optional<std::string> ReadWholeSpool(int fd) {
  struct stat info {};
  // fstat on the still-open descriptor counts everything appended; an oversized spool is refused
  // before anything is allocated.
  if (fstat(fd, &info) != 0 || info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kMaxSoapReplyBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t total = 0;
  while (total < bytes.size()) {
    // pread uses explicit offsets because the appends have left the descriptor's position at the
    // end.
    ssize_t got = ::pread(fd, bytes.data() + total, bytes.size() - total, static_cast<off_t>(total));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file shrank after fstat, which counts as a failure, not a short reply.
    if (got <= 0) return std::nullopt;
    total += static_cast<std::size_t>(got);
  }
  return bytes;
}

}  // namespace

const char* SoapStateName(SoapState state) {
  switch (state) {
    case SoapState::kIdle: return "idle";
    case SoapState::kWaiting: return "waiting";
    case SoapState::kReceiving: return "receiving";
    case SoapState::kParsing: return "parsing";
    case SoapState::kDone: return "done";
    case SoapState::kFailed: return "failed";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

SoapDeliverable::~SoapDeliverable() {
  if (timer_) pf::RemoveEventLoopTimer(timer_);
}

void SoapDeliverable::ArmTimeout(SoapContext& context, double delay) {
  if (timerProc_ == nullptr) timerProc_ = pf::NewEventLoopTimerUPP(NetworkTimeoutTimerProc);
  if (timer_) pf::RemoveEventLoopTimer(timer_);
  timer_ = nullptr;
  // A one-shot timer carrying the context; if installing fails, timer_ stays null and guarded_ is
  // cleared, so the calls below do nothing.
  pf::InstallEventLoopTimer(pf::GetCurrentEventLoop(), delay, 0, timerProc_, &context, &timer_);
  guarded_ = timer_ ? &context : nullptr;
}

void SoapDeliverable::PostponeTimeout(const SoapContext& context, double delay) {
  // Once another context arms the timer, a stale context can no longer move it.
  if (guarded_ == &context) pf::SetEventLoopTimerNextFireTime(timer_, delay);
}

void SoapDeliverable::DisarmTimeout(const SoapContext& context) {
  if (guarded_ != &context) return;
  // Parked at forever, it stays installed until the next ArmTimeout or the destructor removes it.
  pf::SetEventLoopTimerNextFireTime(timer_, pf::kEventDurationForever);
  guarded_ = nullptr;
}

void SoapDeliverable::ReleaseTimeout(const SoapContext& context) {
  if (guarded_ != &context) return;
  pf::RemoveEventLoopTimer(timer_);
  timer_ = nullptr;
  guarded_ = nullptr;
}

SoapContext::SoapContext(SoapDeliverable& owner, SoapPane paneHooks)
    : deliverable(owner), pane(std::move(paneHooks)) {}

SoapContext::~SoapContext() {
  deliverable.ReleaseTimeout(*this);  // removed, not parked: it would point at a freed context
  pane.stateChanged = nullptr;        // whoever listens may be gone already
  // Idle drops the stream and removes the spool file; with stateChanged cleared, no listener hears
  // it.
  SetState(SoapState::kIdle);
}

void SoapContext::SetState(SoapState next) {
  const SoapState previous = state_;
  state_ = next;
  switch (next) {
    case SoapState::kWaiting:
      // Each exchange counts its bytes from zero against kMaxSoapReplyBytes.
      replyBytes_ = 0;
      CreateSpoolFile(*this, true);  // a spool that cannot be made fails the exchange at its end
      deliverable.ArmTimeout(*this, kFirstDataTimeout);
      break;
    case SoapState::kReceiving:
      // Every delivery, receiving to receiving included, pushes the deadline 5 seconds out.
      deliverable.PostponeTimeout(*this, kBetweenDataTimeout);
      break;
    case SoapState::kIdle:
    case SoapState::kParsing:
    case SoapState::kDone:
    case SoapState::kFailed:
      deliverable.DisarmTimeout(*this);
      stream_.reset();  // no event after this, even when called from the stream's own event
      // The reply is read back while parsing; after that its file only takes room in the folder.
      if (next != SoapState::kParsing) {
        CloseSpoolFile(*this);
        if (!spoolName_.empty()) RemoveSpoolFile(spoolName_);
        spoolName_.clear();
      }
      break;
  }
  // Receiving to receiving repeats the work above but does not call the listener.
  if (previous != next && pane.stateChanged) pane.stateChanged(previous, next);
}

void soapInitialize(SoapContext& context) { context.SetState(SoapState::kIdle); }

bool SendSoapRequest(const char* address, SoapContext& context) {
  SoapDeliverable& deliverable = context.deliverable;
  // One exchange per context: a new request replaces one still running here.
  StopDownload(context);

  // A start that failed still ends with the completion, once the caller has set its dialog busy.
  auto failToStart = [&context] {
    // The posted task checks the life token, so a destroyed context gets nothing, and checks
    // running(), so an exchange started meanwhile gets no stale failure.
    context.SetState(SoapState::kFailed);
    const vantorel::LifeWatch life = context.life_.Watch();
    SoapContext* target = &context;
    pf::GetCurrentEventLoop()->Post([life, target] {
      if (life.alive() && !target->running() && target->pane.completion) target->pane.completion(false);
    });
    return false;
  };
  if (address != nullptr) {
    // The address is kept even when it makes no URL, for the failure alert's line.
    deliverable.lastAddress = address;
    std::optional<std::string> url = SoapServiceUrl(address);
    if (!url) return failToStart();
    deliverable.lastUrl = std::move(*url);
  }
  // A null address reuses lastUrl; before any usable address it is empty and the start fails.
  if (deliverable.lastUrl.empty()) return failToStart();

  // In libcurl, a header with nothing after its colon removes that default header, here Expect; a
  // missing document gives nullopt, a POST without body.
  HttpRequest request{deliverable.lastUrl,
                      {kSoapActionHeader, kSoapContentTypeHeader, "Expect:"},
                      ReadRequestDocument(context.pane.requestDocument)};
  std::unique_ptr<HttpReadStream> stream = HttpReadStream::Create(request, *pf::GetCurrentEventLoop());
  if (!stream) return failToStart();
  // The client holds the context by reference; the context owns the stream and SetState resets it,
  // so no event can outlive the context.
  stream->SetClient([&context](HttpReadStream& from, StreamEvent event) {
    ReadStreamClientCallBack(from, event, &context);
  });
  if (!stream->Open()) return failToStart();  // Open delivers no event before the loop runs

  // SetState(kWaiting) leaves stream_ alone and adds the spool file and the 20-second timer.
  context.stream_ = std::move(stream);
  context.SetState(SoapState::kWaiting);
  return true;
}

int CreateSpoolFile(SoapContext& context, bool create) {
  if (!create) {
    // Without create: 0 while still open, -ENOENT when this exchange made no file, otherwise
    // reopen by name.
    if (context.spoolFork_.valid()) return 0;
    return context.spoolName_.empty() ? -ENOENT : OpenSpoolFile(context.spoolName_, &context.spoolFork_);
  }
  // Any earlier file of this context is closed and removed first, so each exchange writes its own.
  CloseSpoolFile(context);
  if (!context.spoolName_.empty()) RemoveSpoolFile(context.spoolName_);
  context.spoolName_.clear();
  return CreateUniqueSpoolFile(context.pane.spoolFileName, &context.spoolFork_, &context.spoolName_);
}

void ReadStreamClientCallBack(HttpReadStream& stream, StreamEvent event, SoapContext* context) {
  switch (event) {
    case StreamEvent::HasBytesAvailable: {
      char buffer[kReadChunk];
      std::size_t got = stream.Read(buffer, sizeof buffer);
      context->replyBytes_ += got;
      // An empty read counts as failure. The limit applies to the running total, so the chunk that
      // crosses it is never written.
      if (got == 0 || context->replyBytes_ > kMaxSoapReplyBytes) {
        TerminateDownload(*context, false);
        return;
      }
      // The state changes before the append: the spool made on entering waiting already exists,
      // and the deadline is postponed.
      context->SetState(SoapState::kReceiving);
      AppendToSpool(context->spoolFork_, buffer, got);
      return;
    }
    case StreamEvent::EndEncountered:
      // SaveListFiles enters parsing first, which parks the timer and drops the stream from within
      // its own event; TerminateDownload then ends in done or failed.
      TerminateDownload(*context, SaveListFiles(*context));
      return;
    case StreamEvent::ErrorOccurred:
      TerminateDownload(*context, false);
      return;
    case StreamEvent::OpenCompleted:
      // Only data postpones the time-out, so the 20-second deadline still runs until the first
      // bytes.
      return;
  }
}

void NetworkTimeoutTimerProc(pf::EventLoopTimerRef, void* data) {
  auto* context = static_cast<SoapContext*>(data);
  // A fire after the exchange has left waiting and receiving is ignored.
  const SoapState state = context->state();
  if (state == SoapState::kWaiting || state == SoapState::kReceiving) TerminateDownload(*context, false);
}

bool SaveListFiles(SoapContext& context) {
  context.SetState(SoapState::kParsing);
  // The descriptor is normally still open from waiting; otherwise it is reopened by name.
  if (CreateSpoolFile(context, false) != 0) return false;
  std::optional<std::string> reply = ReadWholeSpool(context.spoolFork_.get());
  // Only the descriptor closes here; the file is removed on entering done or failed.
  CloseSpoolFile(context);
  if (!reply || !context.pane.replyParser) return false;
  return context.pane.replyParser(std::move(*reply));
}

void TerminateDownload(SoapContext& context, bool success) {
  context.SetState(success ? SoapState::kDone : SoapState::kFailed);
  // The state already holds done or failed, so running() is false inside the completion.
  if (context.pane.completion) context.pane.completion(success);
}

// Idle releases stream, timer guard and spool without running the completion.
void StopDownload(SoapContext& context) { context.SetState(SoapState::kIdle); }

void CloseSpoolFile(SoapContext& context) { context.spoolFork_.Reset(); }

}  // namespace device
