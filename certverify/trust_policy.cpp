#include "certverify/trust_policy.h"

#include <openssl/err.h>

#include <cstdlib>
#include <filesystem>

namespace certverify {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string LastOpenSSLError() {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (code == 0) return "unreadable";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

TrustAnchorSettings TrustAnchorSettings::FromEnvironment() {
  return TrustAnchorSettings{Environment(kCAFileVariable), Environment(kCAPathVariable)};
}

OSStatus TrustPolicy::Find(const TrustAnchorSettings& settings, std::unique_ptr<TrustPolicy>* policy,
                           std::string* error) {
  X509StorePtr anchors(X509_STORE_new());
  if (anchors == nullptr) return kMemFullErr;
  // A system without a certificate store still has the anchors the settings name.
  X509_STORE_set_default_paths(anchors.get());
  ERR_clear_error();
  if (!settings.caFile.empty() && X509_STORE_load_file(anchors.get(), settings.caFile.c_str()) != 1) {
    *error = std::string(kCAFileVariable) + " names \"" + settings.caFile + "\", which holds no usable certificate (" +
             LastOpenSSLError() + ")";
    return kParamErr;
  }
  if (!settings.caPath.empty()) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(settings.caPath, ignored) ||
        X509_STORE_load_path(anchors.get(), settings.caPath.c_str()) != 1) {
      ERR_clear_error();
      *error = std::string(kCAPathVariable) + " names \"" + settings.caPath + "\", which is not a directory";
      return kParamErr;
    }
  }
  policy->reset(new TrustPolicy(std::move(anchors)));
  return kNoErr;
}

}  // namespace certverify
