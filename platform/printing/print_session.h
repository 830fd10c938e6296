#pragma once
// The printing manager's side of the print dialog: session, print-settings ticket, printer
// and the session's PPD record. The host owns all of them; panes change them in place.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <cups/ppd.h>

namespace pf {

using OSStatus = std::int32_t;

// The ticket's PPD dictionary: PPD option keys and string values that travel with the job.
using PPDDictionary = std::map<std::string, std::string>;

struct TicketItem {
  std::string value;
  bool locked = false;
  std::string client;  // client identifier that locked it
};

struct PrintSettingsTicket {
  PPDDictionary ppd;
  std::map<std::string, TicketItem> items;  // top-level items
};

// Handed out through PMSessionGetDataFromSession as a 32-bit number (a table index,
// never a pointer cut short).
using TicketHandle = std::int32_t;

struct Printer {
  std::string id;          // queue identifier
  std::string device_uri;
};

// RAII owner of a CUPS PPD record. Closed out of line: libcups marks the PPD API deprecated,
// and only the files that call it silence that warning.
struct PPDFileCloser { void operator()(ppd_file_t* p) const; };
using PPDFilePtr = std::unique_ptr<ppd_file_t, PPDFileCloser>;

class PrintSession {
 public:
  PrintSession();
  ~PrintSession();  // releases the ticket's handle
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

  PrintSettingsTicket& ticket() { return ticket_; }
  void set_printer(std::optional<Printer> p) { printer_ = std::move(p); }
  // Opens the PPD with libcups and marks its defaults; false with *error set on failure.
  bool OpenPPD(const std::string& path, std::string* error);
  void set_ppd(PPDFilePtr ppd) { ppd_ = std::move(ppd); }

  // What the printing manager answers (used by the operations below).
  TicketHandle ticket_handle() const { return handle_; }
  const std::optional<Printer>& printer() const { return printer_; }
  ppd_file_t* ppd() const { return ppd_.get(); }
  // Set to false to make the session answer "no data" for the ticket (for tests).
  void set_has_ticket(bool has) { has_ticket_ = has; }
  bool has_ticket() const { return has_ticket_; }

 private:
  PrintSettingsTicket ticket_;
  TicketHandle handle_;
  std::optional<Printer> printer_;
  PPDFilePtr ppd_;
  bool has_ticket_ = true;
};

using PMPrintSession = PrintSession*;
using PMTicketRef = TicketHandle;
using PMPrinter = const Printer*;

constexpr OSStatus kPMNoError = 0;
constexpr OSStatus kPMKeyNotFound = -30895;
constexpr OSStatus kPMInvalidParameter = -50;
constexpr OSStatus kPMNoPrinter = -30872;
constexpr OSStatus kPMInvalidTicket = -30890;
constexpr OSStatus kPMItemIsLocked = -30893;

// Part of the original printing manager's interface, with C++ types.
OSStatus PMSessionGetDataFromSession(PMPrintSession session, const std::string& key, std::int32_t* out);
// The ticket's PPD dictionary, or nullptr for an unknown handle.
PPDDictionary* PMTicketGetPPDDict(PMTicketRef ticket, int node_index1 = 0, int node_index2 = 0);
OSStatus PMTicketGetCFString(PMTicketRef ticket, int, int, const std::string& key, std::string* out);
bool PMTicketContainsItem(PMTicketRef ticket, int, int, const std::string& key);
// Stores the item and locks it; fails (non-zero) when the item is locked by another client.
OSStatus PMTicketSetCFString(PMTicketRef ticket, const std::string& client_id, const std::string& key,
                             const std::string& value, bool locked = true);
bool PMTicketIsItemLocked(PMTicketRef ticket, const std::string& key);
// Any client may unlock an item; the next set then succeeds whoever locked it.
OSStatus PMTicketUnlockItem(PMTicketRef ticket, const std::string& client_id, const std::string& key);
// A locked item stays until it is unlocked.
OSStatus PMTicketRemoveItem(PMTicketRef ticket, const std::string& key);
OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* out);
// Not owned: valid as long as the session's printer.
const std::string* PMPrinterGetID(PMPrinter printer);
OSStatus PMPrinterCopyDeviceURI(PMPrinter printer, std::string* out);
// The session's PPD record, owned by the host; nullptr without one.
ppd_file_t* GetPPDRefFromSession(PMPrintSession session);
// For tests: the ticket behind a handle (nullptr when unknown).
PrintSettingsTicket* TicketFromHandle(TicketHandle handle);

}  // namespace pf
