/*
 * Plays the person at a scripted dialog. Alerts and the colour picker take queued answers in
 * order, and modal window changes and stalls are passed on through the ScriptNotices that Listen
 * installs.
 */
#include "host/script_front_end.h"

#include "platform/toolkit/windows.h"

namespace vantorel::host {

pf::DialogItemIndex ScriptFrontEnd::RunAlert(const pf::AlertSpec& alert) {
  if (notices_.alert_shown) notices_.alert_shown(alert);
  // With no queued answer, the alert gets its OK button.
  if (alert_answers_.empty()) return pf::kAlertStdAlertOKButton;
  const pf::DialogItemIndex answer = alert_answers_.front();
  alert_answers_.pop_front();
  return answer;
}

std::optional<pf::RGBColor> ScriptFrontEnd::PickColor(const std::string&, const pf::RGBColor&) {
  // An empty queue cancels the picker, the same as a queued nullopt.
  if (color_answers_.empty()) return std::nullopt;
  const std::optional<pf::RGBColor> answer = color_answers_.front();
  color_answers_.pop_front();
  return answer;
}

void ScriptFrontEnd::WindowChanged(pf::Window* window, pf::WindowChange what) {
  if (what == pf::WindowChange::kModalBegin && notices_.modal_began) notices_.modal_began(window);
  if (what == pf::WindowChange::kModalEnd && notices_.modal_ended) notices_.modal_ended(window);
}

void ScriptFrontEnd::WindowDisposing(pf::Window* window) {
  // A window disposed of inside its modal loop gets a modal_ended notice, because its loop ends
  // without a kModalEnd change.
  if (window->in_modal_loop() && notices_.modal_ended) notices_.modal_ended(window);
}

// With no stalled listener the answer is false.
bool ScriptFrontEnd::Stalled(int) { return notices_.stalled && notices_.stalled(); }

}  // namespace vantorel::host
