/*
 * Asks the session for its current printer and then for that printer's device URI, giving nullopt
 * when either step fails.
 */
#include "framework/current_printer.h"

namespace vantorel {

std::optional<std::string> CurrentDeviceURI(pf::PMPrintSession session) {
  pf::PMPrinter printer = nullptr;
  if (!session || pf::PMSessionGetCurrentPrinter(session, &printer) != pf::kPMNoError || !printer)
    return std::nullopt;
  std::string uri;
  if (pf::PMPrinterCopyDeviceURI(printer, &uri) != pf::kPMNoError) return std::nullopt;
  return uri;
}

}  // namespace vantorel
