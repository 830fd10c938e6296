#pragma once
// What the pane reads and writes: this printer's protocol and address from its device URI, the
// partner from the partner device URI in the print settings, and the two settings keys.
#include <optional>
#include <string>
#include <string_view>

#include "panes/tandem/tandem_print_pane.h"

namespace vantorel::tandem {

inline constexpr char kPartnerURIName[] = "tandemPrint.uri";   // the partner's device URI
inline constexpr char kQueueName[] = "tandemPrint.name";       // this printer's queue identifier
inline constexpr std::size_t kPartnerURIMaxLength = 255;

// lpd and socket (compared without case); none for any other scheme.
std::optional<TandemProtocol> ProtocolOfScheme(std::string_view scheme);

// "lpd://" + partner + "/" or "socket://" + partner + ":9100/?bidi"; none without a protocol.
std::optional<std::string> PartnerDeviceURI(TandemProtocol protocol, const std::string& partner);

}  // namespace vantorel::tandem
