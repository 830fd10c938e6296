#pragma once
// The person in front of a scripted print dialog: answers alerts and the colour picker from
// what the script said in advance, and tells the script player when application-modal loops
// begin, end or would wait for ever.
#include <deque>
#include <optional>

#include "host/script_gestures.h"
#include "platform/toolkit/front_end.h"

namespace vantorel::host {

class ScriptFrontEnd : public pf::FrontEnd {
 public:
  void Listen(ScriptNotices notices) { notices_ = std::move(notices); }

  // The next alert's button; without one an alert gets its default button (1, OK).
  void QueueAlertAnswer(pf::DialogItemIndex button) { alert_answers_.push_back(button); }
  // The colour picker's next answer; nullopt cancels. Without one the picker is cancelled.
  void QueueColorAnswer(std::optional<pf::RGBColor> color) { color_answers_.push_back(color); }

  pf::DialogItemIndex RunAlert(const pf::AlertSpec& alert) override;
  std::optional<pf::RGBColor> PickColor(const std::string& prompt, const pf::RGBColor& initial) override;
  void WindowChanged(pf::Window* window, pf::WindowChange what) override;
  void WindowDisposing(pf::Window* window) override;
  bool Stalled(int depth) override;

 private:
  ScriptNotices notices_;
  std::deque<pf::DialogItemIndex> alert_answers_;
  std::deque<std::optional<pf::RGBColor>> color_answers_;
};

// Installs a front end for its lifetime and restores the default one afterwards.
class FrontEndInstallation {
 public:
  explicit FrontEndInstallation(pf::FrontEnd& front_end) { pf::SetFrontEnd(&front_end); }
  ~FrontEndInstallation() { pf::SetFrontEnd(nullptr); }
  FrontEndInstallation(const FrontEndInstallation&) = delete;
  FrontEndInstallation& operator=(const FrontEndInstallation&) = delete;
};

}  // namespace vantorel::host
