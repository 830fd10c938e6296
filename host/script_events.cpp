/*
 * Turns what happens in a scripted print dialog into JSON event objects. Every event method builds
 * its object and ends in the one call to Write, which puts each event on its own output line.
 */
#include "host/script_events.h"

#include <ostream>

#include "host/pane_status.h"
#include "host/settings_json.h"

namespace vantorel::host {

using Json = nlohmann::json;

// std::endl flushes after every event, so the reader of the output sees it at once.
void ScriptEvents::Write(const Json& event) { out_ << DumpJsonLine(event) << std::endl; }

void ScriptEvents::Load(const PaneRecord& record) {
  Json event = {{"event", "load"},
                {"pane", record.pane},
                {"title", record.title},
                {"prologue", record.prologue},
                {"initialize", record.initialize ? Json(*record.initialize) : Json(nullptr)}};
  // The reason key is added only when UnavailableReason gives one.
  if (const std::optional<std::string> reason = UnavailableReason(record)) event["reason"] = *reason;
  Write(event);
}

void ScriptEvents::Alert(const pf::AlertSpec& alert) {
  Json event = {{"event", "alert"}, {"text", alert.message}};
  if (!alert.explanation.empty()) event["explanation"] = alert.explanation;
  Write(event);
}

void ScriptEvents::Open(const std::string& pane, OSStatus status) {
  Write({{"event", "open"}, {"pane", pane}, {"status", status}});
}

void ScriptEvents::Close(const std::string& pane, OSStatus status) {
  Write({{"event", "close"}, {"pane", pane}, {"status", status}});
}

void ScriptEvents::Sync(const PaneStatus& result, SyncDirection direction) {
  Write({{"event", "sync"}, {"pane", result.pane}, {"direction", direction}, {"status", result.status}});
}

void ScriptEvents::Summary(const PaneSummary& summary) {
  Json rows = Json::array();
  for (std::size_t i = 0; i < summary.titles.size(); ++i) {
    // Each title is paired with the summary at the same index. A missing summary becomes an empty
    // string, and summaries beyond the last title are dropped.
    rows.push_back({summary.titles[i], i < summary.summaries.size() ? summary.summaries[i] : std::string()});
  }
  Json event = {{"event", "summary"}, {"pane", summary.pane}, {"rows", rows}};
  // A zero status is left out of the event.
  if (summary.status != 0) event["status"] = summary.status;
  Write(event);
}

void ScriptEvents::Control(Json report) {
  Json event = {{"event", "control"}};
  // update copies the report's keys over this object, so a report key named "event" would replace
  // "control".
  event.update(report);
  Write(event);
}

void ScriptEvents::Error(int line, const std::string& text) {
  Write({{"event", "error"}, {"line", line}, {"text", text}});
}

}  // namespace vantorel::host
