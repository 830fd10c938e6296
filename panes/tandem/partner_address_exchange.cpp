// Asking this printer for its tandem partner's address, and reading the reply.
#include "panes/tandem/partner_address_exchange.h"

#include "device/pane_exchange.h"
#include "device/reply_walk.h"
#include "device/soap_reply.h"
#include "panes/tandem/tandem_settings_dialog.h"

namespace vantorel::tandem {
namespace {

// One time-out timer per pane deliverable: this module's own.
device::SoapDeliverable& Deliverable() {
  // Made on first call and shared by every exchange this module prepares.
  static device::SoapDeliverable deliverable;
  return deliverable;
}

// What the partner field could hold from the keyboard: digits and dots.
bool IsAddressText(std::string_view text) {
  // Length is bounded as well as characters, so an over-long run of digits is refused.
  if (text.empty() || text.size() > kPartnerAddressMaxLength) return false;
  for (const char c : text) {
    if (c != '.' && (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadPartnerAddress(std::string_view reply) {
  const std::optional<device::ReplyNode> tree = device::ParseSoapReply(reply);
  if (!tree) return std::nullopt;
  std::optional<std::string> address;
  const device::WalkOutcome outcome =
      device::WalkReplyTree(*tree, kReplyDepthLimit, [&](const device::ReplyNode& node) {
        if (device::EqualsIgnoringCase(node.string, "address")) {
          const device::ReplyNode* text = node.FirstChild();
          // An empty address ends the walk as a failure rather than looking further on.
          if (!text) return device::WalkStep::Failure;  // an empty address element
          address = text->string;
          return device::WalkStep::Success;
        }
        // A refusing result code met before any address element fails the whole reply.
        if (device::IsRefusingResultCode(node)) return device::WalkStep::Failure;
        return device::WalkStep::Continue;
      });
  if (outcome != device::WalkOutcome::Success || !address || !IsAddressText(*address)) return std::nullopt;
  return address;
}

std::unique_ptr<device::SoapContext> PreparePartnerAddressExchange(TandemPrintContext& context) {
  // The callbacks keep a raw pointer; the returned exchange lives in the context, and destroying
  // it ends the exchange without the completion.
  TandemPrintContext* owner = &context;
  return device::MakePaneExchange(
      Deliverable(), context.bundle, kPartnerRequest, kPartnerSpoolFile,
      [owner](std::string reply) {
        std::optional<std::string> address = ReadPartnerAddress(reply);
        // False rejects the reply and leaves readAddress at the last accepted value.
        if (!address) return false;
        owner->readAddress = std::move(address);
        return true;
      },
      [owner](bool success) { PartnerFetchEnded(*owner, success); });
}

}  // namespace vantorel::tandem
