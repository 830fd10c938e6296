#pragma once
// The PPD dictionary of a session's print settings, where every pane reads and writes its keys.
#include "platform/printing/print_session.h"

namespace vantorel {

// The print-settings ticket and its PPD dictionary. kNoPrintSettingsTicket (-30891) when the
// session has no ticket, kPMInvalidTicket when the ticket has no dictionary; 0 otherwise.
pf::OSStatus GetSettingsDictionary(pf::PMPrintSession session, pf::PMTicketRef* ticket, pf::PPDDictionary** ppd);

}  // namespace vantorel
