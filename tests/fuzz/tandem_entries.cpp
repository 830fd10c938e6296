// Entry for the Tandem Print pane's reply reader, apart from the other panes' readers: the
// panes' headers name their dialogs' controls alike.
#include <string>

#include "device/soap_reply.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "panes/tandem/partner_address_exchange.h"
#include "panes/tandem/tandem_settings_dialog.h"

namespace fuzz {

int PartnerAddressReplyEntry(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply = AsText(data, size);
  const std::optional<std::string> address = vantorel::tandem::ReadPartnerAddress(reply);
  if (!device::ParseSoapReply(reply)) Check(!address.has_value(), "a reply that does not parse is a failure");
  if (!address) return 0;
  // It goes into the partner's device URI: digits and dots only, and no longer than the field.
  Check(!address->empty() && address->size() <= vantorel::tandem::kPartnerAddressMaxLength,
        "an address fits the field");
  Check(address->find_first_not_of("0123456789.") == std::string::npos, "an address is digits and dots");
  return 0;
}

}  // namespace fuzz
