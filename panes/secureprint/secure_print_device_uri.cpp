/*
 * Turns a printer's device URI into the Secure Print pane's starting port and whether secure
 * printing and port editing are allowed. The lower-cased text is tested in a fixed order, later
 * tests overriding earlier ones.
 */
#include "panes/secureprint/secure_print_device_uri.h"

#include <algorithm>
#include <cctype>

namespace vantorel::secureprint {

DeviceURIClass ClassifyDeviceURI(const std::optional<std::string>& uri) {
  DeviceURIClass result;
  // A missing or overlong URI returns all defaults: port 0, nothing possible or editable.
  if (!uri || uri->size() > kDeviceURIMaxClassified) return result;
  std::string lower = *uri;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view text = lower;

  bool known = false;
  if (text.starts_with("ipp://")) {
    result = {.defaultPort = 631, .securePossible = true};
    known = true;
  } else if (text.starts_with("http://")) {
    result = {.defaultPort = 80, .securePossible = true};
    known = true;
  }
  if (text.find("._ipp._tcp.local") != std::string_view::npos) {
    result.securePossible = true;
    known = true;
  }
  if (text.starts_with("socket://")) {
    result = {.defaultPort = 9100, .securePossible = false};
    known = true;
  }
  result.portEditable = known;
  return result;
}

}  // namespace vantorel::secureprint
