#pragma once
// The basic X.509 policy: the trust anchors a device certificate is verified against. They are the
// system's, plus an optional CA file and CA directory that a deployment (or a test) names.
#include <memory>
#include <string>

#include "certverify/openssl_handles.h"
#include "certverify/status_codes.h"

namespace certverify {

// Environment variables naming the extra anchors: a PEM file of CA certificates (and CRLs), and a
// directory of CA certificates in OpenSSL's hashed layout (as `openssl rehash` prepares it).
inline constexpr char kCAFileVariable[] = "CERTVERIFY_CA_FILE";
inline constexpr char kCAPathVariable[] = "CERTVERIFY_CA_PATH";

struct TrustAnchorSettings {
  std::string caFile;  // empty: none
  std::string caPath;  // empty: none

  static TrustAnchorSettings FromEnvironment();
};

class TrustPolicy {
 public:
  // Returns kNoErr, kParamErr with *error set when a named file or directory cannot be used, or
  // kMemFullErr.
  static OSStatus Find(const TrustAnchorSettings& settings, std::unique_ptr<TrustPolicy>* policy,
                       std::string* error);

  X509_STORE* anchors() const { return anchors_.get(); }

 private:
  explicit TrustPolicy(X509StorePtr anchors) : anchors_(std::move(anchors)) {}
  X509StorePtr anchors_;
};

}  // namespace certverify
