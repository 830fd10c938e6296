/*
 * Fetches the session's print-settings ticket through GetTicketFromSession, then that ticket's PPD
 * dictionary, and hands each one out only when both were found.
 */
#include "framework/settings_dictionary.h"

#include "framework/ticket_from_session.h"

namespace vantorel {

pf::OSStatus GetSettingsDictionary(pf::PMPrintSession session, pf::PMTicketRef* ticket, pf::PPDDictionary** ppd) {
  pf::PMTicketRef found = 0;
  const pf::OSStatus status = GetTicketFromSession(session, kPrintSettingsTicketKey, &found);
  if (status != pf::kPMNoError) return status;
  pf::PPDDictionary* dictionary = pf::PMTicketGetPPDDict(found);
  if (!dictionary) return pf::kPMInvalidTicket;
  // Each output pointer may be null, which skips just that output; on any failure neither output
  // is written.
  if (ticket) *ticket = found;
  if (ppd) *ppd = dictionary;
  return pf::kPMNoError;
}

}  // namespace vantorel
