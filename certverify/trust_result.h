#pragma once
// The outcome of a trust evaluation, in the result types and certificate status bits that the
// debug output names and the exit-status decision reads.
#include <cstdint>

namespace certverify {

enum TrustResultType : int {
  kSecTrustResultInvalid = 0,
  kSecTrustResultProceed = 1,
  kSecTrustResultConfirm = 2,
  kSecTrustResultDeny = 3,
  kSecTrustResultUnspecified = 4,             // the chain verified
  kSecTrustResultRecoverableTrustFailure = 5,  // problems a user may override
  kSecTrustResultFatalTrustFailure = 6,        // problems no user should override
  kSecTrustResultOtherError = 7,
};

// Status bits of one certificate of the evaluated chain.
inline constexpr std::uint32_t kCertStatusExpired = 0x1;
inline constexpr std::uint32_t kCertStatusNotValidYet = 0x2;

// "kSecTrustResultInvalid" ... "kSecTrustResultOtherError"; "kSecTrustResultInvalid" out of range.
const char* TrustResultTypeName(int type);

}  // namespace certverify
