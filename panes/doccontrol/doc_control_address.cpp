// The device's address as the settings dialog shows it and the kit state is kept under.
#include <strings.h>

#include "framework/device_address.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel::doccontrol {

std::optional<std::string> KnownAddressFromDeviceURI(const std::optional<std::string>& uri) {
  if (!uri) return std::nullopt;
  const std::optional<DeviceURIParts> parts = SplitDeviceURI(*uri);
  if (!parts) return std::nullopt;
  // Only these schemes name the device itself by its host.
  bool network_scheme = false;
  for (const char* scheme : {"lpd", "ipp", "socket"})
    network_scheme = network_scheme || strcasecmp(parts->scheme.c_str(), scheme) == 0;
  if (!network_scheme) return std::nullopt;
  return FirstIPv4Address(parts->host);
}

}  // namespace vantorel::doccontrol
