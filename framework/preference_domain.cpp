/*
 * Builds the preference domain name from the fixed prefix and the current printer's queue
 * identifier.
 */
#include "framework/preference_domain.h"

namespace vantorel {

std::string MakePreferenceDomain(pf::PMPrintSession session) {
  std::string domain = kPreferenceDomainPrefix;
  pf::PMPrinter printer = nullptr;
  if (session && pf::PMSessionGetCurrentPrinter(session, &printer) == pf::kPMNoError && printer) {
    const std::string* id = pf::PMPrinterGetID(printer);
    // The prefix is 13 characters, so it admits identifiers of up to 243 characters; a longer
    // identifier is left off entirely rather than cut.
    if (id && domain.size() + id->size() <= kPreferenceDomainMaxLength) domain += *id;
  }
  return domain;
}

}  // namespace vantorel
