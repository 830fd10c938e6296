#pragma once
// What a printer's device URI allows the Secure Print pane: whether secure printing is possible,
// the port the field starts with, and whether the port can be edited.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::secureprint {

// A device URI longer than this counts as none.
inline constexpr std::size_t kDeviceURIMaxClassified = 100;

struct DeviceURIClass {
  std::uint32_t defaultPort = 0;  // 0: none
  bool securePossible = false;
  bool portEditable = false;
};

// Classifies the URI on its lower-cased text: "ipp://" 631 and "http://" 80, secure printing
// possible; a URI containing "._ipp._tcp.local" is possible too (port 0 unless a scheme above
// gave one); "socket://" (tested last, overriding the rows above) 9100, not possible; anything
// else, a URI longer than 100 bytes, or none: port 0, not possible, port not editable.
DeviceURIClass ClassifyDeviceURI(const std::optional<std::string>& uri);

}  // namespace vantorel::secureprint

namespace vantorel {
using secureprint::DeviceURIClass;
}
