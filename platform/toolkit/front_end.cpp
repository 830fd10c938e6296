/*
 * Keeps the process's installed front end as a raw pointer and falls back to a ScriptedFrontEnd
 * that is created once and never destroyed. The detail notifiers pass each model change to
 * whichever front end is current at the time of the call, so a new installation takes effect with
 * the next notification. The scripted front end answers alerts and colour requests from FIFO
 * queues and logs every request. It records changes only while recording is switched on.
 */
#include "platform/toolkit/front_end.h"

#include <algorithm>

#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

// Null means nothing is installed; CurrentFrontEnd then uses the default.
FrontEnd*& Installed() {
  static FrontEnd* installed = nullptr;
  return installed;
}

}  // namespace

DialogItemIndex ScriptedFrontEnd::RunAlert(const AlertSpec& alert) {
  alerts_.push_back(alert);
  // The alert is logged before the queue is looked at, so an unanswered alert still shows up in
  // alerts(). It then gets the OK button.
  if (alert_answers_.empty()) return kAlertStdAlertOKButton;
  const DialogItemIndex answer = alert_answers_.front();
  alert_answers_.pop_front();
  return answer;
}

// The initial colour is ignored; only the prompt is logged.
std::optional<RGBColor> ScriptedFrontEnd::PickColor(const std::string& prompt, const RGBColor&) {
  color_prompts_.push_back(prompt);
  if (color_answers_.empty()) return std::nullopt;
  auto answer = color_answers_.front();
  color_answers_.pop_front();
  return answer;
}

void ScriptedFrontEnd::ControlChanged(Control* control, ControlChange what) {
  // Control and window change values share the int field. is_window tells them apart, because both
  // enums start at 0.
  if (record_changes_) changes_.push_back({control, static_cast<int>(what), false});
}

void ScriptedFrontEnd::MenuChanged(Menu* menu) {
  if (record_changes_) changes_.push_back({menu, -1, false});
}

void ScriptedFrontEnd::WindowChanged(Window* window, WindowChange what) {
  if (record_changes_) changes_.push_back({window, static_cast<int>(what), true});
}

bool ScriptedFrontEnd::HasChange(const Control* control, ControlChange what) const {
  return std::any_of(changes_.begin(), changes_.end(), [&](const Change& c) {
    return !c.is_window && c.object == control && c.what == static_cast<int>(what);
  });
}

// Clear also switches recording off, so a test that wants changes again must call
// set_record_changes(true).
void ScriptedFrontEnd::Clear() {
  alert_answers_.clear();
  color_answers_.clear();
  alerts_.clear();
  color_prompts_.clear();
  changes_.clear();
  record_changes_ = false;
}

ScriptedFrontEnd& DefaultFrontEnd() {
  // The default is heap-allocated and never deleted, so the reference stays valid even while other
  // statics are being destroyed.
  static auto& scripted = *new ScriptedFrontEnd();
  return scripted;
}

void SetFrontEnd(FrontEnd* front_end) { Installed() = front_end; }

FrontEnd& CurrentFrontEnd() { return Installed() ? *Installed() : DefaultFrontEnd(); }

namespace detail {

void NotifyControl(Control* control, ControlChange what) { CurrentFrontEnd().ControlChanged(control, what); }

// Pre-order recursion: each control is notified before its sub-controls, all with the same change
// kind.
void NotifyControlTree(Control* control, ControlChange what) {
  NotifyControl(control, what);
  for (const auto& child : control->children()) NotifyControlTree(child.get(), what);
}

void NotifyWindow(Window* window, WindowChange what) { CurrentFrontEnd().WindowChanged(window, what); }

void NotifyMenu(Menu* menu) {
  CurrentFrontEnd().MenuChanged(menu);
  // A menu change is reported twice: first as MenuChanged, then as a kMenu change of the control
  // that owns the menu, if there is one.
  if (Control* owner = menu->owner()) NotifyControl(owner, ControlChange::kMenu);
}

}  // namespace detail
}  // namespace pf
