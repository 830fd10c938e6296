#include "host/scripted_print_dialog.h"

#include <fstream>
#include <iostream>

#include "host/print_dialog_window.h"
#include "host/script_player.h"

namespace vantorel::host {

void PlayPrintDialogScript(std::istream& script, PaneHost& host, std::ostream& out) {
  PrintDialogWindow dialog;
  ScriptEvents events(out);
  {
    ScriptPlayer player(host, dialog, events, script);
    std::vector<PaneRecord> loaded;
    for (const auto& pane : host.panes()) loaded.push_back(pane->record());
    for (const PaneRecord& record : loaded) {
      pf::ControlRef area = dialog.AddPaneArea(record.pane, record.max_vertical);
      host.InitializePane(record.pane, area);
      if (!host.Find(record.pane)) dialog.RemovePaneArea(record.pane);  // the dialog leaves it out
      for (const PaneRecord& now : host.records()) {
        if (now.pane == record.pane) events.Load(now);
      }
    }
    player.Play();
  }
  host.Terminate();
}

bool PlayPrintDialogScript(const std::filesystem::path& script, PaneHost& host, std::ostream& out,
                           std::string* error) {
  if (script == "-") {
    PlayPrintDialogScript(std::cin, host, out);
    return true;
  }
  std::ifstream file(script);
  if (!file) {
    *error = "cannot read the script " + script.string();
    return false;
  }
  PlayPrintDialogScript(file, host, out);
  return true;
}

}  // namespace vantorel::host
