#include "host/print_dialog_panes.h"

namespace vantorel::host {

void InitializePanesInDialog(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events) {
  std::vector<PaneRecord> loaded;
  for (const auto& pane : host.panes()) loaded.push_back(pane->record());
  for (const PaneRecord& record : loaded) {
    pf::ControlRef area = dialog.AddPaneArea(record.pane, record.max_vertical);
    host.InitializePane(record.pane, area);
    if (!host.Find(record.pane)) dialog.RemovePaneArea(record.pane);
    for (const PaneRecord& now : host.records()) {
      if (now.pane == record.pane) events.Load(now);
    }
  }
}

void SyncPanesInDialog(PaneHost& host, ScriptEvents& events, SyncDirection direction) {
  for (const PaneStatus& result : host.Sync(direction)) events.Sync(result, direction);
}

void ReportPaneSummaries(PaneHost& host, ScriptEvents& events) {
  for (const PaneSummary& summary : host.Summary()) events.Summary(summary);
}

}  // namespace vantorel::host
