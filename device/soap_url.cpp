/*
 * Builds a device's SOAP service URL from an address and accepts it only when it is printable
 * ASCII and libcurl reads it as a URL.
 */
#include "device/soap_url.h"

namespace device {
namespace {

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
  if (!IsServiceUrl(url)) return std::nullopt;
  return url;
}

}  // namespace device
