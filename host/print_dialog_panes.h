#pragma once
// Puts the loaded panes into a print dialog window: a parent user pane each, Initialize, and a
// "load" event per pane; a pane whose Initialize fails is left out and its user pane goes.
#include "host/pane_host.h"
#include "host/print_dialog_window.h"
#include "host/script_events.h"

namespace vantorel::host {

void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events);

}  // namespace vantorel::host
