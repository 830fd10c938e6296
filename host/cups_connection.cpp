/*
 * Names and opens the connection to the CUPS server libcups is configured for, and builds messages
 * that name that server.
 */
#include "host/cups_connection.h"

#include <cerrno>
#include <cstring>

namespace vantorel::host {

namespace {
constexpr int kConnectMilliseconds = 30000;
}  // namespace

std::string PrintServerName() {
  const char* server = cupsServer();
  const std::string name = server ? server : "";
  // A socket path, or a name that already carries ':', is kept as it is; "printhost" with port 631
  // becomes "printhost:631".
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return name;
  return name + ":" + std::to_string(ippPort());
}

HttpConnection ConnectToPrintServer(std::string* error) {
  // Cleared so that a failed connect which leaves errno unset reports "no connection" rather than
  // an older error.
  errno = 0;
  HttpConnection http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  if (!http) {
    const int reason = errno;
    *error = "cannot reach the print server " + PrintServerName() + ": " +
             (reason ? std::strerror(reason) : "no connection");
  }
  return http;
}

}  // namespace vantorel::host
