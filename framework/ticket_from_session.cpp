/*
 * Reads the session's data stored under the key as the ticket. A null output or a failed read both
 * give kNoPrintSettingsTicket.
 */
#include "framework/ticket_from_session.h"

pf::OSStatus GetTicketFromSession(pf::PMPrintSession session, const std::string& key, pf::PMTicketRef* ticket) {
  std::int32_t number = 0;
  if (!ticket || pf::PMSessionGetDataFromSession(session, key, &number) != pf::kPMNoError) {
    return kNoPrintSettingsTicket;
  }
  *ticket = number;
  return 0;
}
