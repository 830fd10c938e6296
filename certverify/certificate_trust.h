#pragma once
// Evaluation of a device's certificate chain against the basic X.509 policy for a TLS server.
// Every problem in the chain is collected, not just the first, and the whole set decides the
// result type: none -> unspecified (verified); only problems a user may override (unknown or
// self-signed issuer, expired, not yet valid) -> recoverable; anything else (bad signature,
// malformed certificate, invalid CA, key usage not for a server, revoked) -> fatal.
#include <cstdint>
#include <memory>
#include <vector>

#include "certverify/openssl_handles.h"
#include "certverify/status_codes.h"
#include "certverify/trust_policy.h"
#include "certverify/trust_result.h"

namespace certverify {

// One problem found: an X509_V_ERR_* code at a depth of the chain (0 is the device's own).
struct CertificateProblem {
  int depth;
  int error;
};

enum class ProblemSeverity { kNone, kRecoverable, kFatal };

// kNone for missing revocation information (revocation is judged only where it is known).
ProblemSeverity ClassifyProblem(int x509Error);

class CertificateTrust {
 public:
  // Keeps the certificates (the device's own first) and the policy's anchors. Returns kParamErr
  // when there is no certificate, kMemFullErr when the objects cannot be made.
  static OSStatus Create(CertificateChain certificates, const TrustPolicy& policy,
                         std::unique_ptr<CertificateTrust>* trust);

  // Verifies the chain; returns kNoErr with *resultType set, or the failure.
  OSStatus Evaluate(TrustResultType* resultType);

  // The evaluated result type and the status bits of each certificate of the evaluated chain, the
  // device's own first. kParamErr before a successful Evaluate.
  OSStatus GetResult(TrustResultType* resultType, std::vector<std::uint32_t>* statusChain) const;

  const std::vector<CertificateProblem>& problems() const { return problems_; }
  X509* deviceCertificate() const { return certificates_.front().get(); }

 private:
  CertificateTrust(CertificateChain certificates, X509_STORE* anchors);

  CertificateChain certificates_;
  X509StorePtr anchors_;
  bool evaluated_ = false;
  TrustResultType resultType_ = kSecTrustResultInvalid;
  std::size_t chainLength_ = 0;
  std::vector<CertificateProblem> problems_;
};

}  // namespace certverify
