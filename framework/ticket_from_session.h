#pragma once
// The print-settings ticket of a print session.
#include <string>

#include "platform/printing/print_session.h"

constexpr pf::OSStatus kNoPrintSettingsTicket = -30891;
inline constexpr const char* kPrintSettingsTicketKey = "PMPrintSettingsTicket";

// 0 with *ticket set, or kNoPrintSettingsTicket when the session has no data under `key`.
pf::OSStatus GetTicketFromSession(pf::PMPrintSession session, const std::string& key, pf::PMTicketRef* ticket);
