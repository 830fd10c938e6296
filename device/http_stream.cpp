// The HTTP library (vantorel-http.so): HttpReadStream over libcurl's multi interface.
#include "device/http_stream.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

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
  // false to end the response at its headers: a redirect (taken or refused), never read further.
  bool OnHeader(std::string_view line);

 private:
  explicit CurlReadStream(pf::RunLoop& loop) : loop_(loop) {}
  bool EndOfHeaders();
  bool Resend();                       // the same request to redirect_; false when it cannot go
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
  // Redirects are decided here, not by libcurl, and may only lead back to the device's host.
  std::string url_;         // of the request on its way
  std::string deviceHost_;  // of the first request, in lower case
  int status_ = 0;          // of the response being read
  std::string location_;    // its Location header
  std::string redirect_;    // the next URL once a response was a redirect to take
  int redirects_ = 0;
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

constexpr int kMaxRedirects = 10;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

using UrlParts = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string PartOf(CURLU* parts, CURLUPart which) {
  char* text = nullptr;
  std::string part;
  if (curl_url_get(parts, which, &text, 0) == CURLUE_OK && text != nullptr) part = text;
  curl_free(text);
  return part;
}

// The absolute URL `location` leads to from `base` (a relative one resolved against it), with its
// scheme and host in lower case; nullopt when it makes no URL.
struct Target {
  std::string url, scheme, host;
};
std::optional<Target> Resolve(const std::string& base, const std::string& location) {
  UrlParts parts(curl_url(), &curl_url_cleanup);
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(parts.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  Target target{PartOf(parts.get(), CURLUPART_URL), Lower(PartOf(parts.get(), CURLUPART_SCHEME)),
                Lower(PartOf(parts.get(), CURLUPART_HOST))};
  if (target.url.empty() || target.host.empty()) return std::nullopt;
  return target;
}

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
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
  // Redirects are not left to libcurl: it tells where one leads only once the response is over,
  // too late to keep the request from another host. OnHeader decides them.
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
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
  stream->url_ = request.url;
  std::optional<Target> device = Resolve(request.url, request.url);
  if (!device) return nullptr;
  stream->deviceHost_ = device->host;
  return stream;
}

bool CurlReadStream::OnHeader(std::string_view line) {
  answering_ = true;
  if (line.starts_with("HTTP/")) {  // the status line of a new response (an interim one too)
    const std::size_t blank = line.find(' ');
    status_ = blank == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(blank + 1, 3)).c_str());
    location_.clear();
    return true;
  }
  if (Trimmed(line).empty()) return EndOfHeaders();
  const std::size_t colon = line.find(':');
  if (colon != std::string_view::npos && Lower(std::string(line.substr(0, colon))) == "location")
    location_ = Trimmed(line.substr(colon + 1));
  return true;
}

bool CurlReadStream::EndOfHeaders() {
  if (!IsRedirectStatus(status_) || location_.empty()) return true;  // the body is the reply
  const std::optional<Target> next = Resolve(url_, location_);
  // A device answers for itself; a redirect elsewhere would carry the request (credentials and
  // all) to a host nobody chose, and bring back what that host says.
  if (!next || (next->scheme != "http" && next->scheme != "https") || next->host != deviceHost_) {
    error_ = "the device redirected the request to another host";
    return false;
  }
  if (++redirects_ > kMaxRedirects) {
    error_ = "the device redirected the request too often";
    return false;
  }
  redirect_ = next->url;
  return false;  // the redirect's own body is not read; Drive sends the request again
}

bool CurlReadStream::Resend() {
  curl_multi_remove_handle(multi_, easy_);
  url_ = std::move(redirect_);
  redirect_.clear();
  return curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str()) == CURLE_OK &&
         curl_multi_add_handle(multi_, easy_) == CURLM_OK;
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
    const CURLcode result = message->data.result;  // the message goes with the transfer's removal
    if (!redirect_.empty()) {
      if (Resend()) continue;  // the same POST, to where the device pointed
      error_ = "the redirected request could not be sent";
    }
    finished_ = true;
    if (result != CURLE_OK || !error_.empty()) {
      failed_ = true;
      if (error_.empty()) error_ = curl_easy_strerror(result);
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
