#pragma once
// The loaded panes in a print dialog window, as the dialog's scripted and GTK forms both handle
// them, with the events a script run reports.
#include "host/pane_host.h"
#include "host/print_dialog_window.h"
#include "host/script_events.h"

namespace vantorel::host {

// Puts the panes into the window: a parent user pane each, Initialize, and a "load" event per
// pane; a pane whose Initialize fails is left out and its user pane goes.
void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events);

// Syncs every pane in `direction`, a "sync" event each.
void SyncPanesInDialog(PaneHost& host, ScriptEvents& events, SyncDirection direction);

// A "summary" event per pane.
void ReportPaneSummaries(PaneHost& host, ScriptEvents& events);

}  // namespace vantorel::host
