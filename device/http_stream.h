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

// The transfer itself is libcurl's, in the library vantorel-http.so beside the platform library,
// loaded by the first Create (or SoapServiceUrl): a pane that never asks its device anything
// does not load libcurl.
class HttpReadStream {
 public:
  using Client = std::function<void(HttpReadStream& stream, StreamEvent event)>;

  // A POST of `request` that follows redirects; nullptr when libcurl refuses it or the HTTP
  // library cannot be loaded.
  static std::unique_ptr<HttpReadStream> Create(const HttpRequest& request, pf::RunLoop& loop);
  // Stops the transfer; no event is delivered after this, even from inside a client call.
  virtual ~HttpReadStream() = default;
  HttpReadStream(const HttpReadStream&) = delete;
  HttpReadStream& operator=(const HttpReadStream&) = delete;

  virtual void SetClient(Client client) = 0;  // an empty client detaches
  // Starts the transfer on the run loop; false when it cannot be scheduled.
  virtual bool Open() = 0;
  // Copies up to `max` received bytes; 0 when none is waiting.
  virtual std::size_t Read(char* out, std::size_t max) = 0;
  // libcurl's words for a failed transfer.
  virtual const std::string& ErrorText() const = 0;

 protected:
  HttpReadStream() = default;
};

// The HTTP library's table (one exported function returns it).
inline constexpr char kHttpModuleFile[] = "vantorel-http.so";
inline constexpr char kHttpModuleEntry[] = "VantorelHttpModule";
inline constexpr int kHttpModuleVersion = 1;

struct HttpModule {
  int version;  // kHttpModuleVersion
  std::unique_ptr<HttpReadStream> (*create)(const HttpRequest& request, pf::RunLoop& loop);
  bool (*is_url)(const std::string& url);  // libcurl can parse it as an absolute URL
};

// The loaded HTTP library; nullptr with *error when it cannot be loaded.
const HttpModule* LoadHttpModule(std::string* error);

}  // namespace device
