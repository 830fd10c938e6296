#include "certverify/trust_policy.h"

#include <openssl/err.h>
#include <openssl/x509.h>

#include <cctype>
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

// A name of OpenSSL's hashed layout: eight hexadecimal digits, ".", a decimal sequence number.
bool IsHashedName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot != 8 || dot + 1 == name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (i < 8 ? !std::isxdigit(c) : (i > 8 && !std::isdigit(c))) return false;
  }
  return true;
}

// Whether one of the directories (separated by ":") holds a certificate in the hashed layout.
bool HasHashedDirectory(const std::string& directories) {
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::error_code failed;
    for (std::filesystem::directory_iterator it(directories.substr(start, end - start), failed), last;
         !failed && it != last; it.increment(failed)) {
      if (IsHashedName(it->path().filename().string())) return true;
    }
    start = end + 1;
  }
  return false;
}

// The system's anchors, where OpenSSL's default paths have them (SSL_CERT_DIR and SSL_CERT_FILE
// name others), looked up by subject in the hashed certificate directory: only the certificates
// a chain needs are read. The bundle file (SSL_CERT_FILE, else OpenSSL's default) is read whole
// only when no hashed directory exists. A system without a certificate store still has the
// anchors the settings name.
void AddSystemAnchors(X509_STORE* anchors) {
  const std::string variableDirectories = Environment(X509_get_default_cert_dir_env());
  const std::string directories = variableDirectories.empty() ? X509_get_default_cert_dir() : variableDirectories;
  const std::string namedFile = Environment(X509_get_default_cert_file_env());
  const bool hashed = HasHashedDirectory(directories);
  if (hashed) {
    if (X509_LOOKUP* lookup = X509_STORE_add_lookup(anchors, X509_LOOKUP_hash_dir())) {
      X509_LOOKUP_add_dir(lookup, directories.c_str(), X509_FILETYPE_PEM);
    }
  }
  if (!hashed) {
    if (X509_LOOKUP* lookup = X509_STORE_add_lookup(anchors, X509_LOOKUP_file())) {
      X509_LOOKUP_load_file(lookup, namedFile.empty() ? X509_get_default_cert_file() : namedFile.c_str(),
                            X509_FILETYPE_PEM);
    }
  }
  ERR_clear_error();
}

}  // namespace

TrustAnchorSettings TrustAnchorSettings::FromEnvironment() {
  return TrustAnchorSettings{Environment(kCAFileVariable), Environment(kCAPathVariable)};
}

OSStatus TrustPolicy::Find(const TrustAnchorSettings& settings, std::unique_ptr<TrustPolicy>* policy,
                           std::string* error) {
  X509StorePtr anchors(X509_STORE_new());
  if (anchors == nullptr) return kMemFullErr;
  AddSystemAnchors(anchors.get());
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
