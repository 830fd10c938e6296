#pragma once
// The printing manager hands tickets out as 32-bit numbers: each is an index into this table,
// valid from the session's creation to its end. A number is not reused while its session lives,
// so a stale or invented number finds nothing instead of another session's ticket.
#include "platform/printing/print_session.h"

namespace pf::ticket_table {

TicketHandle Register(PrintSettingsTicket* ticket);
void Release(TicketHandle handle);
PrintSettingsTicket* Find(TicketHandle handle);

}  // namespace pf::ticket_table
