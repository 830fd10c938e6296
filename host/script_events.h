#pragma once
// The events of a scripted print dialog, one JSON object per line on the output, each line
// flushed as it is written so that a person or program feeding the script sees it at once.
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "host/pane_host.h"
#include "platform/toolkit/dialogs.h"

namespace vantorel::host {

class ScriptEvents {
 public:
  explicit ScriptEvents(std::ostream& out) : out_(out) {}

  // {"event":"load","pane":...,"title":...,"prologue":N,"initialize":N or null}, and "reason"
  // in words when the pane cannot serve the printer
  void Load(const PaneRecord& record);
  void Alert(const pf::AlertSpec& alert);                 // {"event":"alert","text":...}
  void Open(const std::string& pane, OSStatus status);   // {"event":"open","pane":...,"status":N}
  void Close(const std::string& pane, OSStatus status);  // {"event":"close","pane":...,"status":N}
  void Sync(const PaneStatus& result, SyncDirection direction);
  void Summary(const PaneSummary& summary);  // {"event":"summary","pane":...,"rows":[[title,value],...]}
  void Control(nlohmann::json report);       // {"event":"control", ...the report}
  void Error(int line, const std::string& text);  // {"event":"error","line":N,"text":...}
  void Write(const nlohmann::json& event);

 private:
  std::ostream& out_;
};

}  // namespace vantorel::host
