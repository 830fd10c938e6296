#pragma once
// The printer of a print session, as the panes ask about it.
#include <optional>
#include <string>

#include "platform/printing/print_session.h"

namespace vantorel {

// The device URI of the session's current printer; nullopt without a printer or a URI.
std::optional<std::string> CurrentDeviceURI(pf::PMPrintSession session);

}  // namespace vantorel
