/*
 * Puts each of the host's panes into the dialog window and passes the load, sync and summary
 * results on to a callback or to ScriptEvents. Initialize runs pane by pane, each in a user pane
 * the window makes for it.
 */
#include "host/print_dialog_panes.h"

#include "host/pane_status.h"

namespace vantorel::host {

std::string UnavailablePaneText(const PaneRecord& record, const std::string& reason) {
  // A record without a title falls back to its pane name.
  const std::string& title = record.title.empty() ? record.pane : record.title;
  return title + " is not available for this printer: " + reason + ".";
}

void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog,
                             const std::function<void(const PaneRecord&)>& loaded) {
  // The records are copied first, because InitializePane can drop a pane from the host, as the
  // Find check below allows, while this loop goes on.
  std::vector<PaneRecord> panes;
  for (const auto& pane : host.panes()) panes.push_back(pane->record());
  for (const PaneRecord& record : panes) {
    pf::ControlRef area = dialog.AddPaneArea(record.pane, record.max_vertical);
    host.InitializePane(record.pane, area);
    // Uses the record as it stands after Initialize, so a failure there shows up in the
    // unavailable reason.
    for (const PaneRecord& now : host.records()) {
      if (now.pane != record.pane) continue;
      if (const std::optional<std::string> reason = UnavailableReason(now)) {
        dialog.ShowUnavailablePane(record.pane, record.max_vertical, UnavailablePaneText(now, *reason));
      } else if (!host.Find(record.pane)) {
        dialog.RemovePaneArea(record.pane);
      }
      loaded(now);
    }
  }
}

void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events) {
  InitializePanesInDialog(host, dialog, [&events](const PaneRecord& record) { events.Load(record); });
}

void SyncPanesInDialog(PaneHost& host, ScriptEvents& events, SyncDirection direction) {
  for (const PaneStatus& result : host.Sync(direction)) events.Sync(result, direction);
}

void ReportPaneSummaries(PaneHost& host, ScriptEvents& events) {
  for (const PaneSummary& summary : host.Summary()) events.Summary(summary);
}

}  // namespace vantorel::host
