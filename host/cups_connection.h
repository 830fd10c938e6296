#pragma once
// One connection to the CUPS server libcups is configured for, closed with the object.
#include <cups/cups.h>

#include <memory>
#include <string>

namespace vantorel::host {

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpConnection = std::unique_ptr<http_t, HttpCloser>;

// "host:port", or the server's socket path.
std::string PrintServerName();

// nullptr with *error ("cannot reach the print server HOST:PORT: reason") when it cannot connect.
HttpConnection ConnectToPrintServer(std::string* error);

}  // namespace vantorel::host
