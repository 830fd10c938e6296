/*
 * Reads or writes the whole requested byte count on a socket, looping over partial transfers and
 * EINTR, and turns failures into TLS-style status codes. Before each recv or send,
 * WaitNoLongerThanDeadline lowers the socket's receive or send time-out to the time left before
 * the deadline, so one deadline bounds the whole loop. Once it has passed, the loop stops with
 * kIoErr, and *length always reports how many bytes did move.
 */
#include "certverify/socket_io.h"

#include <sys/socket.h>
#include <sys/time.h>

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

// Shortens the socket's time-out for `option` to what is left before the deadline; false when
// nothing is left. The socket's own time-out stays the longest wait.
bool WaitNoLongerThanDeadline(int connection, int option, IoDeadline deadline) {
  // With no deadline, the socket's own time-out is left as it is.
  if (deadline == kNoIoDeadline) return true;
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  timeval current{};
  socklen_t size = sizeof current;
  // If the current time-out cannot be read, the wait goes ahead unshortened.
  if (::getsockopt(connection, SOL_SOCKET, option, &current, &size) != 0) return true;
  const auto usual = std::chrono::seconds(current.tv_sec) + std::chrono::microseconds(current.tv_usec);
  // A time-out of zero means the socket waits forever, so it is always replaced; a nonzero one
  // already within the time left is kept.
  if (usual.count() != 0 && usual <= left) return true;
  // Example: 2,500,000 microseconds left gives tv_sec 2 and tv_usec 500000.
  const timeval shorter{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
  ::setsockopt(connection, SOL_SOCKET, option, &shorter, sizeof shorter);
  return true;
}

}  // namespace

OSStatus SocketReadProc(int connection, void* data, std::size_t* length, IoDeadline deadline) {
  auto* bytes = static_cast<char*>(data);
  const std::size_t wanted = *length;
  std::size_t done = 0;
  while (done < wanted) {
    if (!WaitNoLongerThanDeadline(connection, SO_RCVTIMEO, deadline)) {
      *length = done;
      return kIoErr;
    }
    // Cleared so that errno after the call belongs to this recv alone and the zero-byte check
    // below can rely on it.
    errno = 0;
    const ssize_t got = ::recv(connection, bytes + done, wanted - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
      continue;
    }
    // An interrupted call is retried; it does not count as a failure.
    if (got < 0 && errno == EINTR) continue;
    *length = done;
    if (got == 0 && errno == 0) return kErrSSLClosedGraceful;
    return ReadFailureStatus(errno);
  }
  *length = done;
  return kNoErr;
}

OSStatus SocketWriteProc(int connection, const void* data, std::size_t* length, IoDeadline deadline) {
  const auto* bytes = static_cast<const char*>(data);
  const std::size_t total = *length;
  std::size_t done = 0;
  while (done < total) {
    if (!WaitNoLongerThanDeadline(connection, SO_SNDTIMEO, deadline)) {
      *length = done;
      return kIoErr;
    }
    errno = 0;
    // MSG_NOSIGNAL: a printer that hung up must give a status, not a SIGPIPE.
    const ssize_t sent = ::send(connection, bytes + done, total - done, MSG_NOSIGNAL);
    if (sent > 0) {
      done += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    *length = done;
    // A send time-out that ran out shows as EAGAIN or EWOULDBLOCK and becomes kErrSSLWouldBlock; a
    // zero-byte send or any other error becomes kIoErr.
    return errno == EAGAIN || errno == EWOULDBLOCK ? kErrSSLWouldBlock : kIoErr;
  }
  *length = done;
  return kNoErr;
}

}  // namespace certverify
