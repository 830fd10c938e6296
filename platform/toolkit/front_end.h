#pragma once
// The front end shows the toolkit's model and answers what needs a person (alerts, the colour
// picker). One is installed per process; by default a ScriptedFrontEnd answers from queues.
// The model notifies the front end of every change it makes.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/types.h"

namespace pf {

enum class ControlChange {
  kCreated,
  kValue,  // value or range
  kTitle,
  kText,  // text, password or selection
  kHilite,
  kVisibility,
  kBounds,
  kEmbedding,  // moved to another embedder
  kMenu,       // its popup menu's items
  kIcon,       // bevel button content
  kImage,      // image view content
  kFontStyle,
  kDrawn,      // Draw1Control / a draw event ran
  kListItems,  // data browser items or cells
  kListSelection,
  kIndeterminate,
  kTabs,
};
enum class WindowChange {
  kCreated,
  kShown,
  kHidden,
  kTitle,
  kBounds,
  kFocus,
  kDefaultButton,
  kModalBegin,
  kModalEnd,
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The button hit: kAlertStdAlertOKButton (1), ...CancelButton (2) or ...OtherButton (3).
  virtual DialogItemIndex RunAlert(const AlertSpec& alert) = 0;
  // nullopt when the user cancelled.
  virtual std::optional<RGBColor> PickColor(const std::string& prompt, const RGBColor& initial) = 0;

  virtual void ControlChanged(Control*, ControlChange) {}
  virtual void ControlDisposing(Control*) {}  // before the control (and its sub-controls) go
  virtual void MenuChanged(Menu*) {}
  virtual void WindowChanged(Window*, WindowChange) {}
  virtual void WindowDisposing(Window*) {}
  // A modal loop at `depth` would wait for ever. Return true after supplying input (posting a
  // task, adding a timer, ...), false to let the loop fail with kRunLoopStalledErr.
  virtual bool Stalled(int /*depth*/) { return false; }
};

// Answers from queues and records what it was asked. An empty alert queue answers the
// default button (1); an empty colour queue answers "cancelled".
class ScriptedFrontEnd : public FrontEnd {
 public:
  struct Change {
    const void* object;  // Control*, Window* or Menu*
    int what;            // ControlChange or WindowChange value; -1 for a menu change
    bool is_window;
  };

  DialogItemIndex RunAlert(const AlertSpec& alert) override;
  std::optional<RGBColor> PickColor(const std::string& prompt, const RGBColor& initial) override;
  void ControlChanged(Control* control, ControlChange what) override;
  void MenuChanged(Menu* menu) override;
  void WindowChanged(Window* window, WindowChange what) override;

  void QueueAlertAnswer(DialogItemIndex button) { alert_answers_.push_back(button); }
  void QueueColorAnswer(std::optional<RGBColor> color) { color_answers_.push_back(color); }
  const std::vector<AlertSpec>& alerts() const { return alerts_; }
  const std::vector<std::string>& color_prompts() const { return color_prompts_; }

  // Change recording is off by default (a long session would pile them up).
  void set_record_changes(bool on) { record_changes_ = on; }
  const std::vector<Change>& changes() const { return changes_; }
  bool HasChange(const Control* control, ControlChange what) const;

  void Clear();

 private:
  std::deque<DialogItemIndex> alert_answers_;
  std::deque<std::optional<RGBColor>> color_answers_;
  std::vector<AlertSpec> alerts_;
  std::vector<std::string> color_prompts_;
  bool record_changes_ = false;
  std::vector<Change> changes_;
};

// Installs `front_end` (not owned; it must outlive its installation). nullptr restores the
// default ScriptedFrontEnd.
void SetFrontEnd(FrontEnd* front_end);
FrontEnd& CurrentFrontEnd();
ScriptedFrontEnd& DefaultFrontEnd();

}  // namespace pf
