// Reading and writing the print-settings ticket: its PPD dictionary and its top-level items,
// which a client may lock so that other clients cannot overwrite them.
#include "platform/printing/print_session.h"
#include "platform/printing/ticket_table.h"

namespace pf {

PrintSettingsTicket* TicketFromHandle(TicketHandle handle) { return ticket_table::Find(handle); }

// The node indexes are ignored. The returned pointer goes into the session's ticket, so it is
// usable only while that session lives.
PPDDictionary* PMTicketGetPPDDict(PMTicketRef ticket, int, int) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  return t ? &t->ppd : nullptr;
}

OSStatus PMTicketGetCFString(PMTicketRef ticket, int, int, const std::string& key, std::string* out) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  // The handle is checked first, so a bad handle reports kPMInvalidTicket even when out is null.
  if (!t) return kPMInvalidTicket;
  if (!out) return kPMInvalidParameter;
  auto it = t->items.find(key);
  if (it == t->items.end()) return kPMKeyNotFound;
  *out = it->second.value;
  return kPMNoError;
}

bool PMTicketContainsItem(PMTicketRef ticket, int, int, const std::string& key) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  return t && t->items.contains(key);
}

OSStatus PMTicketSetCFString(PMTicketRef ticket, const std::string& client_id, const std::string& key,
                             const std::string& value, bool locked) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  if (!t) return kPMInvalidTicket;
  // An empty client is refused, so every stored item records a non-empty owner.
  if (key.empty() || client_id.empty()) return kPMInvalidParameter;
  auto it = t->items.find(key);
  // Only a lock held by a different client blocks the call; the owner may overwrite its item.
  // Example: A sets the key (locked); B's set returns kPMItemIsLocked; after anyone unlocks it,
  // B's set succeeds and the item belongs to B.
  if (it != t->items.end() && it->second.locked && it->second.client != client_id) return kPMItemIsLocked;
  // Replaces the whole item, so owner and lock flag become this call's. The owner passing
  // locked=false releases its own lock.
  t->items[key] = TicketItem{value, locked, client_id};
  return kPMNoError;
}

bool PMTicketIsItemLocked(PMTicketRef ticket, const std::string& key) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  if (!t) return false;
  auto it = t->items.find(key);
  return it != t->items.end() && it->second.locked;
}

OSStatus PMTicketUnlockItem(PMTicketRef ticket, const std::string& client_id, const std::string& key) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  if (!t) return kPMInvalidTicket;
  if (client_id.empty()) return kPMInvalidParameter;
  auto it = t->items.find(key);
  if (it == t->items.end()) return kPMKeyNotFound;
  // The caller is not compared with the owner, and the recorded owner is left unchanged.
  it->second.locked = false;
  return kPMNoError;
}

OSStatus PMTicketRemoveItem(PMTicketRef ticket, const std::string& key) {
  PrintSettingsTicket* t = ticket_table::Find(ticket);
  if (!t) return kPMInvalidTicket;
  auto it = t->items.find(key);
  if (it == t->items.end()) return kPMKeyNotFound;
  // Refused even for the client that locked the item; it must be unlocked first.
  if (it->second.locked) return kPMItemIsLocked;
  t->items.erase(it);
  return kPMNoError;
}

}  // namespace pf
