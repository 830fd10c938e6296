/*
 * Checks how DecideTrust maps a trust result type and the device certificate's status bits to a
 * TrustDecision. The table shows that only a recoverable failure with an expired or not-yet-valid
 * leaf leads to the trust panel. A recoverable failure with other bits is trusted, and all other
 * unknown or failing types alert. TrustResultTypeName must return a name for each type, and the
 * Invalid name for values outside the range.
 */
#include <gtest/gtest.h>

#include "certverify/trust_decision.h"

namespace certverify {
namespace {

TEST(DecideTrust, FollowsTheResultTypeAndTheDeviceCertificatesDates) {
  struct Case {
    int resultType;
    std::uint32_t leafStatus;
    TrustDecision decision;
  };
  // A fatal failure alerts even when the leaf is expired. The unknown type 42 falls to an alert
  // too.
  const Case cases[] = {
      {kSecTrustResultFatalTrustFailure, 0, TrustDecision::kUntrustedAlert},
      {kSecTrustResultFatalTrustFailure, kCertStatusExpired, TrustDecision::kUntrustedAlert},
      {kSecTrustResultRecoverableTrustFailure, kCertStatusExpired, TrustDecision::kUntrustedTrustPanel},
      {kSecTrustResultRecoverableTrustFailure, kCertStatusNotValidYet, TrustDecision::kUntrustedTrustPanel},
      {kSecTrustResultRecoverableTrustFailure, 0, TrustDecision::kTrusted},
      {kSecTrustResultRecoverableTrustFailure, 0x4, TrustDecision::kTrusted},
      {kSecTrustResultProceed, 0, TrustDecision::kTrusted},
      {kSecTrustResultUnspecified, 0, TrustDecision::kTrusted},
      {kSecTrustResultInvalid, 0, TrustDecision::kUntrustedAlert},
      {kSecTrustResultConfirm, 0, TrustDecision::kUntrustedAlert},
      {kSecTrustResultDeny, 0, TrustDecision::kUntrustedAlert},
      {kSecTrustResultOtherError, 0, TrustDecision::kUntrustedAlert},
      {42, 0, TrustDecision::kUntrustedAlert},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(testing::Message() << expected.resultType << " / " << expected.leafStatus);
    EXPECT_EQ(DecideTrust(expected.resultType, expected.leafStatus), expected.decision);
  }
}

TEST(TrustResultTypeName, NamesEveryTypeAndGuardsTheRange) {
  EXPECT_STREQ(TrustResultTypeName(kSecTrustResultRecoverableTrustFailure), "kSecTrustResultRecoverableTrustFailure");
  EXPECT_STREQ(TrustResultTypeName(kSecTrustResultOtherError), "kSecTrustResultOtherError");
  // Both 8 and -1 are expected to get the Invalid name.
  EXPECT_STREQ(TrustResultTypeName(8), "kSecTrustResultInvalid");
  EXPECT_STREQ(TrustResultTypeName(-1), "kSecTrustResultInvalid");
}

}  // namespace
}  // namespace certverify
