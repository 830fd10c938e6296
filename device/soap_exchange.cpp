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

constexpr std::size_t kReadChunk = 8192;

// Appends to the spool file; a write that fails is dropped (the end then finds the reply short).
void AppendToSpool(SoapContext& context, const char* data, std::size_t size) {
  while (context.spoolOpen() && size > 0) {
    ssize_t written = ::write(context.spoolFork.get(), data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

std::optional<std::string> ReadWholeSpool(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kMaxSoapReplyBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t total = 0;
  while (total < bytes.size()) {
    ssize_t got = ::pread(fd, bytes.data() + total, bytes.size() - total, static_cast<off_t>(total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    total += static_cast<std::size_t>(got);
  }
  return bytes;
}

// Releases the stream and disarms the time-out when it guards this context's exchange.
void EndExchange(SoapContext& context) {
  context.deliverable.DisarmTimeout(context);
  if (context.stream) {
    context.stream->SetClient(nullptr);
    context.stream.reset();
  }
}

// A start that failed still ends with the completion, once the caller has set its dialog busy.
void ReportStartFailure(SoapContext& context) {
  std::weak_ptr<int> life = context.life;
  SoapContext* target = &context;
  pf::GetCurrentEventLoop()->Post([life, target] {
    if (life.lock() && !target->running() && target->pane.completion) target->pane.completion(false);
  });
}

}  // namespace

SoapDeliverable::~SoapDeliverable() {
  if (timer_) pf::RemoveEventLoopTimer(timer_);
}

void SoapDeliverable::ArmTimeout(SoapContext& context, double delay) {
  if (timerProc_ == nullptr) timerProc_ = pf::NewEventLoopTimerUPP(NetworkTimeoutTimerProc);
  if (timer_) pf::RemoveEventLoopTimer(timer_);
  timer_ = nullptr;
  pf::InstallEventLoopTimer(pf::GetCurrentEventLoop(), delay, 0, timerProc_, &context, &timer_);
  guarded_ = timer_ ? &context : nullptr;
}

void SoapDeliverable::PostponeTimeout(const SoapContext& context, double delay) {
  if (guarded_ == &context) pf::SetEventLoopTimerNextFireTime(timer_, delay);
}

void SoapDeliverable::DisarmTimeout(const SoapContext& context) {
  if (guarded_ != &context) return;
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
  deliverable.ReleaseTimeout(*this);
  if (stream) stream->SetClient(nullptr);
}

void soapInitialize(SoapContext& context) { context.spoolFork.Reset(); }

bool SendSoapRequest(const char* address, SoapContext& context) {
  SoapDeliverable& deliverable = context.deliverable;
  // One exchange per context: a new request replaces one still running here.
  StopDownload(context);

  if (address != nullptr) {
    std::optional<std::string> url = SoapServiceUrl(address);
    if (!url) {
      ReportStartFailure(context);
      return false;
    }
    deliverable.lastUrl = std::move(*url);
  }
  if (deliverable.lastUrl.empty()) {
    ReportStartFailure(context);
    return false;
  }

  HttpRequest request{deliverable.lastUrl,
                      {kSoapActionHeader, kSoapContentTypeHeader, "Expect:"},
                      ReadRequestDocument(context.pane.requestDocument)};
  pf::RunLoop& loop = *pf::GetCurrentEventLoop();
  std::unique_ptr<HttpReadStream> stream = HttpReadStream::Create(request, loop);
  CreateSpoolFile(context, true);  // a spool that cannot be made fails the exchange at its end
  if (stream) {
    stream->SetClient([&context](HttpReadStream& from, StreamEvent event) {
      ReadStreamClientCallBack(from, event, &context);
    });
  }
  if (!stream || !stream->Open()) {
    stream.reset();
    CloseSpoolFile(context);
    ReportStartFailure(context);
    return false;
  }

  context.stream = std::move(stream);
  context.replyBytes = 0;
  deliverable.ArmTimeout(context, kFirstDataTimeout);
  return true;
}

int CreateSpoolFile(SoapContext& context, bool create) {
  CloseSpoolFile(context);
  return OpenSpoolFile(context.pane.spoolFileName, create, &context.spoolFork);
}

void ReadStreamClientCallBack(HttpReadStream& stream, StreamEvent event, SoapContext* context) {
  switch (event) {
    case StreamEvent::HasBytesAvailable: {
      char buffer[kReadChunk];
      std::size_t got = stream.Read(buffer, sizeof buffer);
      context->replyBytes += got;
      if (got == 0 || context->replyBytes > kMaxSoapReplyBytes) {
        CloseSpoolFile(*context);
        TerminateDownload(*context, false);
        return;
      }
      AppendToSpool(*context, buffer, got);
      context->deliverable.PostponeTimeout(*context, kBetweenDataTimeout);
      return;
    }
    case StreamEvent::EndEncountered: {
      CloseSpoolFile(*context);
      bool accepted = SaveListFiles(*context);
      TerminateDownload(*context, accepted);
      return;
    }
    case StreamEvent::ErrorOccurred:
      CloseSpoolFile(*context);
      TerminateDownload(*context, false);
      return;
    case StreamEvent::OpenCompleted:
      return;
  }
}

void NetworkTimeoutTimerProc(pf::EventLoopTimerRef, void* data) {
  auto* context = static_cast<SoapContext*>(data);
  CloseSpoolFile(*context);
  TerminateDownload(*context, false);
}

bool SaveListFiles(SoapContext& context) {
  if (CreateSpoolFile(context, false) != 0) return false;
  std::optional<std::string> reply = ReadWholeSpool(context.spoolFork.get());
  CloseSpoolFile(context);
  if (!reply || !context.pane.replyParser) return false;
  return context.pane.replyParser(std::move(*reply));
}

void TerminateDownload(SoapContext& context, bool success) {
  EndExchange(context);
  if (context.pane.completion) context.pane.completion(success);
}

void StopDownload(SoapContext& context) {
  EndExchange(context);
  CloseSpoolFile(context);
}

void CloseSpoolFile(SoapContext& context) { context.spoolFork.Reset(); }

}  // namespace device
