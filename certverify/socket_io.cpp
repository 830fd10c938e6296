#include "certverify/socket_io.h"

#include <sys/socket.h>

#include <cerrno>

namespace certverify {
namespace {

OSStatus ReadFailureStatus(int systemError) {
  switch (systemError) {
    case 0:
      return kErrSSLWouldBlock;
    case ENOENT:
      return kErrSSLClosedGraceful;
    case ECONNRESET:
      return kErrSSLClosedAbort;
    default:
      return kIoErr;
  }
}

}  // namespace

OSStatus SocketReadProc(int connection, void* data, std::size_t* length) {
  auto* bytes = static_cast<char*>(data);
  const std::size_t wanted = *length;
  std::size_t done = 0;
  while (done < wanted) {
    errno = 0;
    const ssize_t got = ::recv(connection, bytes + done, wanted - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    *length = done;
    if (got == 0 && errno == 0) return kErrSSLClosedGraceful;
    return ReadFailureStatus(errno);
  }
  *length = done;
  return kNoErr;
}

OSStatus SocketWriteProc(int connection, const void* data, std::size_t* length) {
  const auto* bytes = static_cast<const char*>(data);
  const std::size_t total = *length;
  std::size_t done = 0;
  while (done < total) {
    errno = 0;
    // MSG_NOSIGNAL: a printer that hung up must give a status, not a SIGPIPE.
    const ssize_t sent = ::send(connection, bytes + done, total - done, MSG_NOSIGNAL);
    if (sent > 0) {
      done += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    *length = done;
    return errno == EAGAIN || errno == EWOULDBLOCK ? kErrSSLWouldBlock : kIoErr;
  }
  *length = done;
  return kNoErr;
}

}  // namespace certverify
