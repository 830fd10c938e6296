// The HTTP library (vantorel-http.so): HttpReadStream over libcurl's multi interface.
#include "device/http_stream.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace device {
namespace {

class CurlReadStream final : public HttpReadStream {
 public:
  static std::unique_ptr<HttpReadStream> Create(const HttpRequest& request, pf::RunLoop& loop);
  ~CurlReadStream() override;

  void SetClient(Client client) override { client_ = std::move(client); }
  bool Open() override;
  std::size_t Read(char* out, std::size_t max) override;
  const std::string& ErrorText() const override { return error_; }

  // libcurl callbacks (for the C trampolines).
  int OnSocket(int fd, int what);
  void OnTimerRequest(long timeout_ms);
  std::size_t OnBody(const char* data, std::size_t size);
  // false to end a transfer that is being redirected to another host than the device's.
  bool OnHeader(std::string_view line);

 private:
  explicit CurlReadStream(pf::RunLoop& loop) : loop_(loop) {}
  void Drive(int fd, int curlEvents);  // lets libcurl work, then reports what changed
  void Deliver();
  bool Emit(StreamEvent event);  // false when the stream was destroyed by the client

  pf::RunLoop& loop_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::map<int, pf::WatchId> watches_;
  pf::TimerId curlTimer_ = 0;
  Client client_;
  std::string received_;  // body bytes not read yet
  std::size_t readOffset_ = 0;
  bool answering_ = false;
  bool openReported_ = false;
  bool finished_ = false;
  bool endReported_ = false;
  bool failed_ = false;
  std::string error_;
  std::string deviceHost_;  // redirects may only lead back to it
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

int SocketTrampoline(CURL*, curl_socket_t fd, int what, void* stream, void*) {
  return static_cast<CurlReadStream*>(stream)->OnSocket(fd, what);
}

int TimerTrampoline(CURLM*, long timeout_ms, void* stream) {
  static_cast<CurlReadStream*>(stream)->OnTimerRequest(timeout_ms);
  return 0;
}

std::size_t BodyTrampoline(char* data, std::size_t size, std::size_t count, void* stream) {
  return static_cast<CurlReadStream*>(stream)->OnBody(data, size * count);
}

std::size_t HeaderTrampoline(char* data, std::size_t size, std::size_t count, void* stream) {
  const bool go_on = static_cast<CurlReadStream*>(stream)->OnHeader(std::string_view(data, size * count));
  return go_on ? size * count : 0;
}

// The host part of an absolute URL in lower case; empty when it has none.
std::string HostOf(const char* url) {
  CURLU* parts = curl_url();
  if (parts == nullptr) return {};
  std::string host;
  char* text = nullptr;
  if (curl_url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK &&
      curl_url_get(parts, CURLUPART_HOST, &text, 0) == CURLUE_OK && text != nullptr) {
    host = text;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  }
  curl_free(text);
  curl_url_cleanup(parts);
  return host;
}

unsigned LoopEvents(int curlWhat) {
  switch (curlWhat) {
    case CURL_POLL_IN: return pf::kFdReadable;
    case CURL_POLL_OUT: return pf::kFdWritable;
    case CURL_POLL_INOUT: return pf::kFdReadable | pf::kFdWritable;
    default: return 0;
  }
}

int CurlEvents(unsigned ready) {
  int events = 0;
  if (ready & pf::kFdReadable) events |= CURL_CSELECT_IN;
  if (ready & pf::kFdWritable) events |= CURL_CSELECT_OUT;
  if (ready & pf::kFdError) events |= CURL_CSELECT_ERR;
  return events;
}

void InitializeCurlOnce() {
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialized;
}

std::unique_ptr<HttpReadStream> CurlReadStream::Create(const HttpRequest& request, pf::RunLoop& loop) {
  InitializeCurlOnce();
  std::unique_ptr<CurlReadStream> stream(new CurlReadStream(loop));
  stream->multi_ = curl_multi_init();
  stream->easy_ = curl_easy_init();
  if (stream->multi_ == nullptr || stream->easy_ == nullptr) return nullptr;
  CURL* easy = stream->easy_;

  curl_slist* headers = nullptr;
  for (const auto& header : request.headers) {
    curl_slist* grown = curl_slist_append(headers, header.c_str());
    if (grown == nullptr) {
      curl_slist_free_all(headers);
      return nullptr;
    }
    headers = grown;
  }
  stream->headers_ = headers;

  const std::string& body = request.body ? *request.body : std::string();
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L) == CURLE_OK &&
            // A redirected request still has to reach the service, so it stays a POST.
            curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL)) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK &&
            // The device is on the local network: a proxy from the environment never helps.
            curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, BodyTrampoline) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, stream.get()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HeaderTrampoline) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, stream.get()) == CURLE_OK &&
            curl_multi_setopt(stream->multi_, CURLMOPT_SOCKETFUNCTION, SocketTrampoline) == CURLM_OK &&
            curl_multi_setopt(stream->multi_, CURLMOPT_SOCKETDATA, stream.get()) == CURLM_OK &&
            curl_multi_setopt(stream->multi_, CURLMOPT_TIMERFUNCTION, TimerTrampoline) == CURLM_OK &&
            curl_multi_setopt(stream->multi_, CURLMOPT_TIMERDATA, stream.get()) == CURLM_OK;
  if (!ok) return nullptr;
  stream->deviceHost_ = HostOf(request.url.c_str());
  return stream;
}

bool CurlReadStream::OnHeader(std::string_view line) {
  answering_ = true;
  if (line != "\r\n" && line != "\n") return true;  // only the end of a response's headers matters
  long code = 0;
  char* next = nullptr;
  CURL* easy = easy_;
  if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code < 300 || code > 399) return true;
  if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr) return true;
  // A device answers for itself; a redirect elsewhere would carry the request (credentials and
  // all) to a host nobody chose.
  if (HostOf(next) == deviceHost_) return true;
  error_ = "the device redirected the request to another host";
  return false;
}

CurlReadStream::~CurlReadStream() {
  *alive_ = false;
  client_ = nullptr;
  // Removing the transfer makes libcurl give back its sockets and timer through the callbacks.
  if (multi_ != nullptr && easy_ != nullptr) curl_multi_remove_handle(multi_, easy_);
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  if (multi_ != nullptr) curl_multi_cleanup(multi_);
  curl_slist_free_all(headers_);
  for (const auto& [fd, watch] : watches_) loop_.RemoveFdWatch(watch);
  if (curlTimer_ != 0) loop_.RemoveTimer(curlTimer_);
}

bool CurlReadStream::Open() {
  return curl_multi_add_handle(multi_, easy_) == CURLM_OK;
}

std::size_t CurlReadStream::Read(char* out, std::size_t max) {
  std::size_t count = std::min(max, received_.size() - readOffset_);
  std::memcpy(out, received_.data() + readOffset_, count);
  readOffset_ += count;
  if (readOffset_ == received_.size()) {
    received_.clear();
    readOffset_ = 0;
  }
  return count;
}

int CurlReadStream::OnSocket(int fd, int what) {
  auto found = watches_.find(fd);
  if (what == CURL_POLL_REMOVE) {
    if (found != watches_.end()) {
      loop_.RemoveFdWatch(found->second);
      watches_.erase(found);
    }
    return 0;
  }
  if (found != watches_.end()) {
    loop_.UpdateFdWatch(found->second, LoopEvents(what));
  } else {
    watches_[fd] = loop_.WatchFd(fd, LoopEvents(what), [this](int readyFd, unsigned ready) {
      Drive(readyFd, CurlEvents(ready));
    });
  }
  return 0;
}

void CurlReadStream::OnTimerRequest(long timeout_ms) {
  // libcurl must not be re-entered from here: the run loop calls it back on its next turn.
  if (timeout_ms < 0) {
    if (curlTimer_ != 0) loop_.SetTimerNextFire(curlTimer_, -1.0);
    return;
  }
  double delay = static_cast<double>(timeout_ms) / 1000.0;
  if (curlTimer_ != 0 && loop_.HasTimer(curlTimer_)) {
    loop_.SetTimerNextFire(curlTimer_, delay);
  } else {
    curlTimer_ = loop_.AddTimer(delay, 0.0, [this] { Drive(CURL_SOCKET_TIMEOUT, 0); });
  }
}

std::size_t CurlReadStream::OnBody(const char* data, std::size_t size) {
  received_.append(data, size);
  return size;
}

void CurlReadStream::Drive(int fd, int curlEvents) {
  int running = 0;
  curl_multi_socket_action(multi_, fd, curlEvents, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    finished_ = true;
    if (message->data.result != CURLE_OK) {
      failed_ = true;
      if (error_.empty()) error_ = curl_easy_strerror(message->data.result);
    }
  }
  Deliver();
}

bool CurlReadStream::Emit(StreamEvent event) {
  auto alive = alive_;
  if (client_) {
    Client client = client_;  // the client may detach itself while it runs
    client(*this, event);
  }
  return *alive;
}

void CurlReadStream::Deliver() {
  if (answering_ && !openReported_) {
    openReported_ = true;
    if (!Emit(StreamEvent::OpenCompleted)) return;
  }
  while (!received_.empty() && client_) {
    std::size_t waiting = received_.size() - readOffset_;
    if (!Emit(StreamEvent::HasBytesAvailable)) return;
    if (received_.size() - readOffset_ >= waiting) break;  // the client read nothing
  }
  if (finished_ && !endReported_ && (received_.empty() || failed_)) {
    endReported_ = true;
    Emit(failed_ ? StreamEvent::ErrorOccurred : StreamEvent::EndEncountered);
  }
}

bool IsUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  return parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

}  // namespace
}  // namespace device

extern "C" __attribute__((visibility("default"))) const device::HttpModule* VantorelHttpModule() {
  using namespace device;
  static constexpr HttpModule kModule{kHttpModuleVersion, &CurlReadStream::Create, &IsUrl};
  return &kModule;
}
