#pragma once
// Whether the printer is trusted, and what the user is shown when it is not.
#include <cstdint>

#include "certverify/trust_result.h"

namespace certverify {

enum class TrustDecision {
  kTrusted,              // exit status 1, nothing shown
  kUntrustedAlert,       // exit status 0; in dialog mode the alert
  kUntrustedTrustPanel,  // exit status 0; the trust message, in dialog mode the certificate trust panel
};

// A recoverable failure is trusted unless the device's own certificate is expired or not yet
// valid: those dates are what the user is asked about. Verified or proceed: trusted. Fatal and
// every other result type: not trusted.
TrustDecision DecideTrust(int resultType, std::uint32_t leafStatus);

}  // namespace certverify
