#pragma once
// The loaded panes in a print dialog window, as the dialog's scripted and GTK forms (and the run
// without a window) handle them, with the events a script run reports.
#include <functional>

#include "host/pane_host.h"
#include "host/print_dialog_window.h"
#include "host/script_events.h"

namespace vantorel::host {

// Puts the panes into the window: a parent user pane each and Initialize; `loaded` is told of
// every pane's record afterwards. A pane whose Prologue or Initialize failed is left out of the
// host; its user pane stays in the window with one line saying, in words, why it cannot serve
// the printer.
void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog,
                             const std::function<void(const PaneRecord&)>& loaded);
// The same with a "load" event per pane.
void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events);

// "Job Control is not available for this printer: this printer model is not supported (status -9530)."
std::string UnavailablePaneText(const PaneRecord& record, const std::string& reason);

// Syncs every pane in `direction`, a "sync" event each.
void SyncPanesInDialog(PaneHost& host, ScriptEvents& events, SyncDirection direction);

// A "summary" event per pane.
void ReportPaneSummaries(PaneHost& host, ScriptEvents& events);

}  // namespace vantorel::host
