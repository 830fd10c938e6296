#pragma once
// An HTTP request read as a stream of events on the run loop, like the platform's HTTP read
// stream: libcurl's multi interface driven by run-loop descriptor watches and timers, so
// nothing blocks and no thread is started.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/run_loop.h"

namespace device {

enum class StreamEvent {
  OpenCompleted,      // the device started answering
  HasBytesAvailable,  // body bytes wait to be read
  ErrorOccurred,      // the transfer failed (no connection, reset, bad answer)
  EndEncountered,     // the body is complete and every byte was read
};

struct HttpRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::optional<std::string> body;   // nullopt: the POST goes without a body
};

class HttpReadStream {
 public:
  using Client = std::function<void(HttpReadStream& stream, StreamEvent event)>;

  // A POST of `request` that follows redirects; nullptr when libcurl refuses it.
  static std::unique_ptr<HttpReadStream> Create(const HttpRequest& request, pf::RunLoop& loop);
  // Stops the transfer; no event is delivered after this, even from inside a client call.
  ~HttpReadStream();
  HttpReadStream(const HttpReadStream&) = delete;
  HttpReadStream& operator=(const HttpReadStream&) = delete;

  void SetClient(Client client) { client_ = std::move(client); }  // an empty client detaches
  // Starts the transfer on the run loop; false when it cannot be scheduled.
  bool Open();
  // Copies up to `max` received bytes; 0 when none is waiting.
  std::size_t Read(char* out, std::size_t max);
  // libcurl's words for a failed transfer.
  const std::string& ErrorText() const { return error_; }

  // libcurl callbacks (public for the C trampolines only).
  int OnSocket(int fd, int what);
  void OnTimerRequest(long timeout_ms);
  std::size_t OnBody(const char* data, std::size_t size);
  // false to end a transfer that is being redirected to another host than the device's.
  bool OnHeader(std::string_view line);

 private:
  explicit HttpReadStream(pf::RunLoop& loop);
  void Drive(int fd, int curlEvents);  // lets libcurl work, then reports what changed
  void Deliver();
  bool Emit(StreamEvent event);  // false when the stream was destroyed by the client

  pf::RunLoop& loop_;
  void* multi_ = nullptr;  // CURLM*
  void* easy_ = nullptr;   // CURL*
  void* headers_ = nullptr;  // curl_slist*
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

}  // namespace device
