/*
 * Runs the simulated device's HTTP service on libmicrohttpd, with one thread per connection.
 * HandleAccess builds a Connection for each request, fills its RecordedRequest with headers and
 * upload data, and on the final call hands it to Answer. Answer records the request, runs the
 * observer, then chooses a 404, a 405, a redirect or the scenario's reply. Paced replies go
 * through PacedBody, whose Read callback splits the body into pieces, waits between them through
 * Pause and can reset the socket mid-body. The mutex guards the request log, the observer and the
 * stopping flag, which the destructor sets so that every Pause ends early.
 */
#include "tools/mfp-device/device_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "tools/mfp-device/device_replies.h"

namespace mfpdevice {

// A request's state from its first header to its answer.
struct DeviceServer::Connection {
  // Filled across the successive HandleAccess calls for one request and deleted by RequestEnded
  // once the library completes it.
  RecordedRequest request;
};

namespace {

// The device reads requests of a few kilobytes; anything far larger is refused.
constexpr std::size_t kMaxRequestBody = 1 << 20;

// Delivers one reply body the way the scenario paces it.
struct PacedBody {
  DeviceServer* server;
  MHD_Connection* connection;
  // The response owns its own copy of the reply, so Read can go on slicing it after Answer has
  // returned.
  std::string body;

  // With chunkSize 0 the whole body is one piece; the floor of 1 keeps the size a usable divisor
  // in Read.
  std::size_t PieceSize() const {
    std::size_t size = server->scenario().chunkSize;
    return size == 0 ? std::max<std::size_t>(body.size(), 1) : size;
  }

  void ResetConnection() {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    // Without the descriptor there is nothing to reset, so the reply just ends with an error.
    if (info == nullptr) return;
    // Closing with a zero linger time makes the kernel send a reset instead of a clean end.
    linger hard{1, 0};
    setsockopt(info->connect_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }

  // For a 10-byte body with chunkSize 4, calls at positions 0, 4 and 8 return 4, 4 and 2 bytes,
  // and position 10 ends the stream. With resetAfterBytes 6, the call at position 4 returns only 2
  // bytes, and the call at position 6 resets the connection.
  ssize_t Read(std::uint64_t pos, char* out, std::size_t max) {
    const Scenario& scenario = server->scenario();
    // The reset check comes before the end-of-body check, so a limit of 0 resets before any byte
    // is sent.
    if (scenario.resetAfterBytes && pos >= *scenario.resetAfterBytes) {
      ResetConnection();
      return MHD_CONTENT_READER_END_WITH_ERROR;
    }
    if (pos >= body.size()) return MHD_CONTENT_READER_END_OF_STREAM;
    std::size_t piece = PieceSize();
    // The library may ask for less than a piece, so the delay and hook run only on the call that
    // starts a piece.
    if (pos % piece == 0) {
      std::size_t index = pos / piece;
      // Piece 0 waits for nothing here because firstByteDelayMs already ran in Answer; a stopping
      // server aborts the body.
      if (index > 0 && !server->Pause(scenario.chunkDelayMs)) return MHD_CONTENT_READER_END_WITH_ERROR;
      if (scenario.beforePiece) scenario.beforePiece(index);
    }
    // Each call stays within the current piece, so the next call starts exactly at a piece
    // boundary.
    std::size_t end = std::min<std::size_t>(body.size(), (pos / piece + 1) * piece);
    // Cutting the piece at the limit makes the following call land exactly on the reset position.
    if (scenario.resetAfterBytes) end = std::min<std::size_t>(end, *scenario.resetAfterBytes);
    std::size_t count = std::min<std::size_t>(max, end - pos);
    std::memcpy(out, body.data() + pos, count);
    return static_cast<ssize_t>(count);
  }
};

ssize_t ReadPaced(void* cls, std::uint64_t pos, char* out, std::size_t max) {
  return static_cast<PacedBody*>(cls)->Read(pos, out, max);
}

// Run by the library when the response is destroyed, so the reader lives exactly as long as its
// response.
void FreePaced(void* cls) { delete static_cast<PacedBody*>(cls); }

MHD_Result RecordHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  // A header given without a value is stored as empty; the vector keeps arrival order and
  // duplicates.
  static_cast<RecordedRequest*>(cls)->headers.emplace_back(key, value != nullptr ? value : "");
  return MHD_YES;
}

// Queuing takes the library's own reference, so dropping ours right after is required; a null
// response yields MHD_NO, which closes the connection.
MHD_Result Respond(MHD_Connection* connection, unsigned status, MHD_Response* response) {
  if (response == nullptr) return MHD_NO;
  MHD_Result result = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return result;
}

MHD_Response* TextResponse(const std::string& text) {
  // MUST_COPY lets callers pass temporaries such as the string literals in Answer.
  return MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
}

// The library calls this first with no upload, to set up state, then once per upload slice, then
// once more with a size of 0, which is when the answer is sent.
MHD_Result HandleAccess(void* cls, MHD_Connection* connection, const char* url, const char* method,
                        const char*, const char* upload, std::size_t* uploadSize, void** requestState) {
  auto* server = static_cast<DeviceServer*>(cls);
  auto* state = static_cast<DeviceServer::Connection*>(*requestState);
  if (state == nullptr) {
    state = new DeviceServer::Connection;
    state->request.method = method;
    state->request.path = url;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, RecordHeader, &state->request);
    *requestState = state;
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    // A body over 1 MiB, for example 1,048,000 bytes buffered plus a 1,000-byte slice, drops the
    // connection.
    if (state->request.body.size() + *uploadSize > kMaxRequestBody) return MHD_NO;
    state->request.body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  // The final call carries no upload, so the request is complete.
  return static_cast<MHD_Result>(server->Answer(connection, *state));
}

void RequestEnded(void*, MHD_Connection*, void** requestState, MHD_RequestTerminationCode) {
  delete static_cast<DeviceServer::Connection*>(*requestState);
  *requestState = nullptr;
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    // The first match wins, so with duplicate names later values are ignored.
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return strcasecmp(header.first.c_str(), name.c_str()) == 0; });
}

DeviceServer::DeviceServer(std::string address, Scenario scenario)
    : address_(std::move(address)), scenario_(std::move(scenario)) {}

std::unique_ptr<DeviceServer> DeviceServer::Start(const std::string& address, std::uint16_t port,
                                                  Scenario scenario, std::string* error) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
    *error = "not an IPv4 address: " + address;
    return nullptr;
  }
  if ((ntohl(where.sin_addr.s_addr) >> 24) != 127) {
    *error = "the simulated device only listens on loopback addresses (127.0.0.0/8), not " + address;
    return nullptr;
  }
  // Bound here rather than by the server library, which would also set SO_REUSEPORT and so let
  // a second device share the address and take some of the connections.
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  // The chain stops at the first failing call, so errno in the message comes from that call.
  if (listener < 0 || setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
      ::bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 || ::listen(listener, 16) != 0) {
    *error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    if (listener >= 0) ::close(listener);
    return nullptr;
  }
  std::unique_ptr<DeviceServer> server(new DeviceServer(address, std::move(scenario)));
  // The daemon serves the already bound listener; the ITC flag gives it a channel to wake its
  // polling thread when stopping.
  server->daemon_ = MHD_start_daemon(
      MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ITC, port, nullptr, nullptr,
      HandleAccess, server.get(), MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_NOTIFY_COMPLETED, RequestEnded,
      nullptr, MHD_OPTION_END);
  if (server->daemon_ == nullptr) {
    ::close(listener);
    *error = "cannot serve on " + address + ":" + std::to_string(port);
    return nullptr;
  }
  // With port 0 the kernel picked the port, so it is read back; the requested port is the
  // fallback.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT);
  server->port_ = info != nullptr ? info->port : port;
  return server;
}

// The flag must be set and waiters woken before MHD_stop_daemon, which waits for the connection
// threads, or a thread in a long Pause would hold up the stop.
DeviceServer::~DeviceServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
}

std::string DeviceServer::ServiceUrl() const {
  return "http://" + address_ + ":" + std::to_string(port_) + kServicePath;
}

std::vector<RecordedRequest> DeviceServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void DeviceServer::SetRequestObserver(std::function<void(const RecordedRequest&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

bool DeviceServer::Pause(int ms) {
  std::unique_lock lock(mutex_);
  // The predicate is checked first, so 0 ms or an already stopping server returns at once.
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  return !stopping_;
}

int DeviceServer::Answer(void* connectionHandle, Connection& state) {
  auto* connection = static_cast<MHD_Connection*>(connectionHandle);
  const RecordedRequest& request = state.request;
  std::function<void(const RecordedRequest&)> observer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The observer is copied under the lock and called outside it, so a slow observer delays no
    // other request, and an observer that calls Requests does not deadlock.
    observer = observer_;
  }
  if (observer) observer(request);

  // Every request, including wrong paths and methods, is already recorded by this point.
  if (request.path != kServicePath && request.path != kMovedServicePath) {
    return Respond(connection, MHD_HTTP_NOT_FOUND, TextResponse("no such service\n"));
  }
  if (request.method != "POST") {
    return Respond(connection, MHD_HTTP_METHOD_NOT_ALLOWED, TextResponse("the service takes POST only\n"));
  }
  // Only the original path redirects, so a client that follows the redirect gets the normal reply
  // from the moved path.
  if (scenario_.redirectStatus && request.path == kServicePath) {
    MHD_Response* response = TextResponse("");
    // A given Location is sent verbatim; otherwise the target is built from redirectHost or this
    // server's own address and port.
    std::string target = scenario_.redirectLocation.value_or(
        "http://" + scenario_.redirectHost.value_or(address_) + ":" + std::to_string(port_) + kMovedServicePath);
    MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, target.c_str());
    return Respond(connection, static_cast<unsigned>(*scenario_.redirectStatus), response);
  }

  std::string body = scenario_.body ? *scenario_.body : ReplyDocument(OperationOfRequest(request.body), scenario_);
  if (!Pause(scenario_.firstByteDelayMs)) return MHD_NO;

  MHD_Response* response = nullptr;
  bool paced = scenario_.chunkSize != 0 || scenario_.chunked || scenario_.resetAfterBytes ||
               static_cast<bool>(scenario_.beforePiece);
  if (paced) {
    auto* reader = new PacedBody{this, connection, std::move(body)};
    // An unknown size makes the library send the body with chunked transfer encoding instead of
    // Content-Length.
    std::uint64_t size = scenario_.chunked ? MHD_SIZE_UNKNOWN : reader->body.size();
    response = MHD_create_response_from_callback(size, 4096, ReadPaced, reader, FreePaced);
    // Without a response the free callback never runs, so the reader is deleted here, and Respond
    // then answers MHD_NO.
    if (response == nullptr) delete reader;
  } else {
    response = TextResponse(body);
  }
  if (response != nullptr) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/soap+xml; charset=utf-8");
  }
  // The scenario's status goes out as given, even for a redirect-free error reply carrying a SOAP
  // body.
  return Respond(connection, static_cast<unsigned>(scenario_.httpStatus), response);
}

}  // namespace mfpdevice
