/*
 * Parses the device's unit list reply and walks its nodes in order, reporting true when an "open"
 * node follows the "Data Security Kit" node before the next "device-id" node.
 */
#include "panes/doccontrol/security_kit_reply.h"

#include "device/reply_walk.h"
#include "device/soap_reply.h"

namespace vantorel::doccontrol {

std::optional<bool> ReadSecurityKitReply(std::string_view reply) {
  const std::optional<device::ReplyNode> document = device::ParseSoapReply(reply);
  if (!document) return std::nullopt;
  // Set at the kit's node and cleared at the next "device-id", so an "open" of another unit is not
  // counted.
  bool in_kit = false;
  const device::WalkOutcome outcome =
      device::WalkReplyTree(*document, kUnitListDepthLimit, [&](const device::ReplyNode& node) {
        const std::string& s = node.string;
        if (device::EqualsIgnoringCase(s, "Data Security Kit")) {
          in_kit = true;
          return device::WalkStep::Continue;
        }
        if (in_kit) {
          // The next unit's "device-id" ends the kit's own entries.
          if (device::EqualsIgnoringCase(s, "device-id")) in_kit = false;
          else if (device::EqualsIgnoringCase(s, "open")) return device::WalkStep::Success;
        }
        // A node that IsRefusingResultCode flags stops the walk as a failure, which becomes
        // nullopt below.
        return device::IsRefusingResultCode(node) ? device::WalkStep::Failure : device::WalkStep::Continue;
      });
  switch (outcome) {
    case device::WalkOutcome::Success: return true;
    case device::WalkOutcome::NoMatch: return false;
    case device::WalkOutcome::Failure: break;
  }
  return std::nullopt;
}

}  // namespace vantorel::doccontrol
