/*
 * Keeps one process-wide, mutex-guarded map from positive 32-bit handles to ticket pointers, which
 * it never owns. Register stores a pointer under the next free number. Release drops that number.
 * Find returns the pointer, or nullptr once the number has been released.
 */
#include "platform/printing/ticket_table.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace pf::ticket_table {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<TicketHandle, PrintSettingsTicket*> tickets;
  TicketHandle next = 1;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

TicketHandle Register(PrintSettingsTicket* ticket) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // Handles are positive; after the last one the count starts again at 1, skipping live ones.
  while (table.tickets.contains(table.next)) {
    table.next = table.next == std::numeric_limits<TicketHandle>::max() ? 1 : table.next + 1;
  }
  const TicketHandle handle = table.next;
  // Starts the next search after the issued handle; issuing the maximum sets next back to 1, so 0
  // and negatives are never issued.
  table.next = handle == std::numeric_limits<TicketHandle>::max() ? 1 : handle + 1;
  table.tickets.emplace(handle, ticket);
  return handle;
}

void Release(TicketHandle handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.tickets.erase(handle);
}

PrintSettingsTicket* Find(TicketHandle handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto it = table.tickets.find(handle);
  return it == table.tickets.end() ? nullptr : it->second;
}

}  // namespace pf::ticket_table
