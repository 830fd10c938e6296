#pragma once
// The TLS session's I/O functions: blocking reads and writes on the printer socket whose
// failures are told in the status codes a TLS session understands (would block, closed, I/O error).
#include <cstddef>

#include "certverify/status_codes.h"

namespace certverify {

// Reads until *length bytes have arrived. On return *length holds the bytes read. Status: kNoErr
// when all arrived; kErrSSLClosedGraceful at end of stream; on a failed read by the system error
// code: none -> kErrSSLWouldBlock, ENOENT -> kErrSSLClosedGraceful, ECONNRESET -> kErrSSLClosedAbort,
// any other (a receive time-out too) -> kIoErr.
OSStatus SocketReadProc(int connection, void* data, std::size_t* length);

// Writes until all *length bytes are out. On return *length holds the bytes written. Status: kNoErr;
// kErrSSLWouldBlock when the send time-out ran out (EAGAIN), so the caller can try again; else kIoErr.
OSStatus SocketWriteProc(int connection, const void* data, std::size_t* length);

}  // namespace certverify
