// The print session: its ticket's handle, the chosen printer and the printer's PPD record.
#include "platform/printing/print_session.h"

#include "platform/printing/ticket_table.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace pf {

namespace {
constexpr const char* kPrintSettingsTicketKey = "PMPrintSettingsTicket";
}  // namespace

void PPDFileCloser::operator()(ppd_file_t* p) const {
  if (p) ppdClose(p);
}

// Registers the address of this object's own ticket_, so the handle stays good only as long as
// this session; the destructor releases it.
PrintSession::PrintSession() : handle_(ticket_table::Register(&ticket_)) {}

PrintSession::~PrintSession() { ticket_table::Release(handle_); }

bool PrintSession::OpenPPD(const std::string& path, std::string* error) {
  PPDFilePtr ppd(ppdOpenFile(path.c_str()));
  if (!ppd) {
    // Stays 0 when the library reports no line, and the line part is then left out of the message.
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    if (error) {
      *error = "cannot read PPD file " + path + ": " + ppdErrorString(status);
      if (line > 0) *error += " (line " + std::to_string(line) + ")";
    }
    return false;
  }
  // A failed open returns before this, so any record opened earlier is kept.
  ppdMarkDefaults(ppd.get());
  ppd_ = std::move(ppd);
  return true;
}

OSStatus PMSessionGetDataFromSession(PMPrintSession session, const std::string& key, std::int32_t* out) {
  if (!session || !out) return kPMInvalidParameter;
  // Only this one key is answered; a session set to have no ticket answers exactly as an unknown
  // key does.
  if (key != kPrintSettingsTicketKey || !session->has_ticket()) return kPMKeyNotFound;
  *out = session->ticket_handle();
  return kPMNoError;
}

OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* out) {
  if (!session || !out) return kPMInvalidParameter;
  if (!session->printer()) return kPMNoPrinter;
  *out = &*session->printer();
  return kPMNoError;
}

const std::string* PMPrinterGetID(PMPrinter printer) { return printer ? &printer->id : nullptr; }

OSStatus PMPrinterCopyDeviceURI(PMPrinter printer, std::string* out) {
  if (!printer || !out) return kPMInvalidParameter;
  // An empty URI is reported as absent, not as an empty string.
  if (printer->device_uri.empty()) return kPMKeyNotFound;
  *out = printer->device_uri;
  return kPMNoError;
}

ppd_file_t* GetPPDRefFromSession(PMPrintSession session) { return session ? session->ppd() : nullptr; }

}  // namespace pf
