#pragma once
// Status codes of the certificate probe and the trust evaluation. They keep the values the
// Secure Print pane's world knows from the Mac printing system, so debug output stays comparable.
#include <cstdint>

namespace certverify {

using OSStatus = std::int32_t;

inline constexpr OSStatus kNoErr = 0;
inline constexpr OSStatus kParamErr = -50;          // a setting or argument that cannot be used
inline constexpr OSStatus kIoErr = -36;             // connection or socket failure
inline constexpr OSStatus kMemFullErr = -108;       // an object could not be made
inline constexpr OSStatus kErrSSLWouldBlock = -9803;
inline constexpr OSStatus kErrSSLClosedGraceful = -9805;
inline constexpr OSStatus kErrSSLClosedAbort = -9806;

}  // namespace certverify
