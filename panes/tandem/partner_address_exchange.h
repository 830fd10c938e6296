#pragma once
// The pane's SOAP exchange: this printer is asked for its tandem partner's address with the
// bundle's own request document, and the reply is read on the shared reply walk.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "device/soap_exchange.h"
#include "panes/tandem/tandem_print_pane.h"

namespace vantorel::tandem {

inline constexpr char kPartnerRequest[] = "listfiles2";  // .xml in the bundle's resources
inline constexpr char kPartnerSpoolFile[] = "zyxwv";
inline constexpr int kReplyDepthLimit = 10;

// The partner's address in a reply: the text of the first "address" element (names compared
// without case), unless a "result-code" other than "OK" comes first. None for a reply that is
// not XML, has no address or an empty one, or whose address holds anything but digits and dots
// (it would be written into the partner's device URI).
std::optional<std::string> ReadPartnerAddress(std::string_view reply);

// A prepared exchange whose reply and end go to `context`'s dialog. The context owns it;
// destroying it ends a running exchange without the completion.
std::unique_ptr<device::SoapContext> PreparePartnerAddressExchange(TandemPrintContext& context);

}  // namespace vantorel::tandem
