#include "device/soap_url.h"

#include <curl/curl.h>

#include <memory>

namespace device {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SoapServiceUrl(std::string_view address) {
  std::string url(address);
  if (!url.starts_with("http")) url.insert(0, "http://");
  url += kSoapServiceSuffix;
  if (!IsPrintableAscii(url)) return std::nullopt;
  std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  return url;
}

}  // namespace device
