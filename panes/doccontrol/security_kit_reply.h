#pragma once
// The reader of the device's unit list: whether its Data Security Kit is installed and usable.
#include <optional>
#include <string_view>

namespace vantorel::doccontrol {

inline constexpr int kUnitListDepthLimit = 20;

// Walks the reply tree (device/reply_walk.h, depth limit 20), comparing each node's name or
// text without case: a "Data Security Kit" node followed by an "open" node before the next
// "device-id" node means installed (true); a walk without that means absent (false). nullopt
// when the reply is not well-formed XML or a "result-code" reads anything but "OK".
std::optional<bool> ReadSecurityKitReply(std::string_view reply);

}  // namespace vantorel::doccontrol
