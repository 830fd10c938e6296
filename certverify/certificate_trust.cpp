/*
 * Verifies a device's certificate chain with OpenSSL and turns the errors found into a trust
 * result type and per-certificate status bits. Create checks the chain and takes a reference to
 * the policy's anchor store. Evaluate runs X509_verify_cert with a callback that records every
 * error in problems_ and lets verification continue. ResultTypeFor and ClassifyProblem reduce
 * those problems to one result, and GetResult maps them to status bits per chain depth. GetResult
 * needs a successful Evaluate first.
 */
#include "certverify/certificate_trust.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace certverify {
namespace {

struct UntrustedStackFree {
  void operator()(STACK_OF(X509) * stack) const { sk_X509_free(stack); }
};
using UntrustedStack = std::unique_ptr<STACK_OF(X509), UntrustedStackFree>;

// Records each problem and lets the verification go on, so the whole chain is judged.
int CollectProblem(int ok, X509_STORE_CTX* context) {
  if (ok == 0) {
    // The vector is the app data that Evaluate attaches to the context just before verifying.
    auto* problems = static_cast<std::vector<CertificateProblem>*>(X509_STORE_CTX_get_app_data(context));
    problems->push_back({X509_STORE_CTX_get_error_depth(context), X509_STORE_CTX_get_error(context)});
  }
  // Returning 1 overrides every error, so X509_verify_cert can report success even with problems;
  // the result type comes from problems_ instead.
  return 1;
}

std::uint32_t StatusBitsFor(int x509Error) {
  switch (x509Error) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
      // Only expiry and not-yet-valid set status bits; every other error leaves the certificate's
      // bits at 0.
      return kCertStatusExpired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return kCertStatusNotValidYet;
    default:
      return 0;
  }
}

TrustResultType ResultTypeFor(const std::vector<CertificateProblem>& problems) {
  // Example: expired plus self-signed gives recoverable; expired plus a bad signature returns
  // fatal as soon as the fatal problem is reached.
  TrustResultType result = kSecTrustResultUnspecified;
  for (const CertificateProblem& problem : problems) {
    switch (ClassifyProblem(problem.error)) {
      case ProblemSeverity::kFatal:
        return kSecTrustResultFatalTrustFailure;
      case ProblemSeverity::kRecoverable:
        result = kSecTrustResultRecoverableTrustFailure;
        break;
      case ProblemSeverity::kNone:
        break;
    }
  }
  return result;
}

}  // namespace

ProblemSeverity ClassifyProblem(int x509Error) {
  switch (x509Error) {
    case X509_V_OK:
    // Missing or unusable revocation data is no problem at all, so revocation counts only where a
    // usable CRL is present.
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
    case X509_V_ERR_CRL_NOT_YET_VALID:
    case X509_V_ERR_CRL_HAS_EXPIRED:
    case X509_V_ERR_CRL_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CRL_SIGNATURE:
    case X509_V_ERR_ERROR_IN_CRL_LAST_UPDATE_FIELD:
    case X509_V_ERR_ERROR_IN_CRL_NEXT_UPDATE_FIELD:
    case X509_V_ERR_KEYUSAGE_NO_CRL_SIGN:
    case X509_V_ERR_DIFFERENT_CRL_SCOPE:
    case X509_V_ERR_CRL_PATH_VALIDATION_ERROR:
      return ProblemSeverity::kNone;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
      return ProblemSeverity::kRecoverable;
    default:
      // Bad signatures, malformed fields, invalid CAs, wrong purposes, revocation and anything
      // not known to be harmless.
      return ProblemSeverity::kFatal;
  }
}

CertificateTrust::CertificateTrust(CertificateChain certificates, X509_STORE* anchors)
    : certificates_(std::move(certificates)), anchors_(anchors) {}

OSStatus CertificateTrust::Create(CertificateChain certificates, const TrustPolicy& policy,
                                  std::unique_ptr<CertificateTrust>* trust) {
  if (certificates.empty() || std::ranges::any_of(certificates, [](const X509Ptr& c) { return c == nullptr; })) {
    return kParamErr;
  }
  // A reference of its own for anchors_, so the store stays alive after the policy object.
  if (X509_STORE_up_ref(policy.anchors()) != 1) return kMemFullErr;
  // Uses new rather than make_unique because the constructor is private.
  trust->reset(new CertificateTrust(std::move(certificates), policy.anchors()));
  return kNoErr;
}

OSStatus CertificateTrust::Evaluate(TrustResultType* resultType) {
  const X509StoreCtxPtr context(X509_STORE_CTX_new());
  const UntrustedStack untrusted(sk_X509_new_null());
  if (context == nullptr || untrusted == nullptr) return kMemFullErr;
  // Every certificate after the first is offered as an untrusted intermediate. The stack only
  // borrows them, since sk_X509_free does not free its elements.
  for (std::size_t i = 1; i < certificates_.size(); ++i) {
    if (sk_X509_push(untrusted.get(), certificates_[i].get()) <= 0) return kMemFullErr;
  }
  if (X509_STORE_CTX_init(context.get(), anchors_.get(), deviceCertificate(), untrusted.get()) != 1) {
    ERR_clear_error();
    return kMemFullErr;
  }
  X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER);
  // Self-signed device certificates have their signature checked too; revocation is checked
  // wherever the anchors bring a CRL.
  X509_STORE_CTX_set_flags(context.get(),
                           X509_V_FLAG_CHECK_SS_SIGNATURE | X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL);
  X509_STORE_CTX_set_verify_cb(context.get(), CollectProblem);

  // Cleared on each call, so a second Evaluate does not add to the first one's problems.
  problems_.clear();
  X509_STORE_CTX_set_app_data(context.get(), &problems_);
  const int verified = X509_verify_cert(context.get());
  // Empties OpenSSL's error queue so errors from this verification do not surface in later calls.
  ERR_clear_error();
  // A failure with nothing recorded cannot be classified, so it is returned as an error rather
  // than a result type.
  if (verified < 0 || (verified == 0 && problems_.empty())) return kParamErr;

  STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(context.get());
  // At least 1, so GetResult always has a slot for the device certificate, even when no chain was
  // built.
  chainLength_ = std::max<std::size_t>(1, chain != nullptr ? static_cast<std::size_t>(sk_X509_num(chain)) : 0);
  resultType_ = ResultTypeFor(problems_);
  evaluated_ = true;
  *resultType = resultType_;
  return kNoErr;
}

OSStatus CertificateTrust::GetResult(TrustResultType* resultType, std::vector<std::uint32_t>* statusChain) const {
  if (!evaluated_) return kParamErr;
  *resultType = resultType_;
  statusChain->assign(chainLength_, 0);
  for (const CertificateProblem& problem : problems_) {
    // Depths outside the built chain are dropped, and problems at one depth OR their bits; e.g.
    // depth 0 expired sets statusChain[0] to kCertStatusExpired.
    if (problem.depth >= 0 && static_cast<std::size_t>(problem.depth) < chainLength_) {
      (*statusChain)[static_cast<std::size_t>(problem.depth)] |= StatusBitsFor(problem.error);
    }
  }
  return kNoErr;
}

}  // namespace certverify
