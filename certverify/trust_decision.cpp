/*
 * Maps a trust result type and the leaf certificate's status bits to a decision. For example, a
 * recoverable failure with leafStatus 0x1 goes to the trust panel, and one with 0x4 is trusted.
 */
#include "certverify/trust_decision.h"

namespace certverify {

TrustDecision DecideTrust(int resultType, std::uint32_t leafStatus) {
  switch (resultType) {
    case kSecTrustResultRecoverableTrustFailure:
      return (leafStatus & (kCertStatusExpired | kCertStatusNotValidYet)) != 0 ? TrustDecision::kUntrustedTrustPanel
                                                                                 : TrustDecision::kTrusted;
    case kSecTrustResultProceed:
    case kSecTrustResultUnspecified:
      return TrustDecision::kTrusted;
    default:
      return TrustDecision::kUntrustedAlert;
  }
}

}  // namespace certverify
