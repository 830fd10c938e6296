#pragma once
// Where a device's SOAP service lives.
#include <optional>
#include <string>
#include <string_view>

namespace device {

inline constexpr std::string_view kSoapServiceSuffix = ":80/vantorel-mfp-srv";

// "http://" + address + ":80/vantorel-mfp-srv"; an address that already begins with "http"
// (exactly those four letters) gets no second scheme. The port and path are always appended.
// nullopt when the result is not a URL (for example an address with spaces or non-ASCII bytes).
// The URL is checked by libcurl, in the HTTP library (device/http_stream.h), loaded by this call.
std::optional<std::string> SoapServiceUrl(std::string_view address);

// Whether libcurl reads `url` as an absolute URL (false when the HTTP library cannot be loaded).
bool IsServiceUrl(const std::string& url);

}  // namespace device
