#pragma once
// The TLS session's I/O functions: blocking reads and writes on the printer socket whose
// failures are told in the status codes a TLS session understands (would block, closed, I/O error).
#include <chrono>
#include <cstddef>

#include "certverify/status_codes.h"

namespace certverify {

// The moment by which a read or write must be done, whatever the peer does.
using IoDeadline = std::chrono::steady_clock::time_point;
inline constexpr IoDeadline kNoIoDeadline = IoDeadline::max();

// Reads until *length bytes have arrived. On return *length holds the bytes read. Status: kNoErr
// when all arrived; kErrSSLClosedGraceful at end of stream; on a failed read by the system error
// code: none -> kErrSSLWouldBlock, ENOENT -> kErrSSLClosedGraceful, ECONNRESET -> kErrSSLClosedAbort,
// any other (a receive time-out too) -> kIoErr. Each wait is cut short at `deadline`, so a peer
// that trickles a byte now and then cannot hold the read beyond it (kIoErr then).
OSStatus SocketReadProc(int connection, void* data, std::size_t* length, IoDeadline deadline = kNoIoDeadline);

// Writes until all *length bytes are out. On return *length holds the bytes written. Status: kNoErr;
// kErrSSLWouldBlock when the send time-out ran out (EAGAIN), so the caller can try again; else kIoErr,
// also once `deadline` has passed.
OSStatus SocketWriteProc(int connection, const void* data, std::size_t* length,
                         IoDeadline deadline = kNoIoDeadline);

}  // namespace certverify
