/*
 * Gives each trust result type its name for debug output.
 */
#include "certverify/trust_result.h"

#include <array>

namespace certverify {

const char* TrustResultTypeName(int type) {
  static constexpr std::array<const char*, 8> kNames = {
      "kSecTrustResultInvalid",     "kSecTrustResultProceed",
      "kSecTrustResultConfirm",     "kSecTrustResultDeny",
      "kSecTrustResultUnspecified", "kSecTrustResultRecoverableTrustFailure",
      "kSecTrustResultFatalTrustFailure", "kSecTrustResultOtherError",
  };
  // Any value outside 0 to 7, such as -1 or 8, gets the name at index 0, which is
  // kSecTrustResultInvalid.
  if (type < 0 || type >= static_cast<int>(kNames.size())) return kNames[kSecTrustResultInvalid];
  return kNames[static_cast<std::size_t>(type)];
}

}  // namespace certverify
