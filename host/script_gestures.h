#pragma once
// How the lines of a print dialog script are acted out once the player (host/script_player.h)
// has read them: one gesture per verb, made as a person makes it, and what the player is told
// back. Two kinds: on the dialog toolkit's model (--script, host/scripted_print_dialog.cpp) and
// on the GTK window's widgets (--gui-script, host/gtk/gui_script_player.h).
//
// Every gesture that can fail returns false with *error in the words of the person making it;
// the player reports it as the line's error. The player has checked the line's arguments, and
// that no modal dialog is open where a line needs that.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/script_controls.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

// What the gestures' side tells the player.
struct ScriptNotices {
  std::function<void(const pf::AlertSpec&)> alert_shown;
  std::function<void(pf::WindowRef)> modal_began;
  // Also for a window disposed of while its modal loop runs, which ends the loop without a notice.
  std::function<void(pf::WindowRef)> modal_ended;
  // A modal loop has nothing to do: true after giving it something (the next line).
  std::function<bool()> stalled;
  // What held the lines back (see MayPlay) has gone.
  std::function<void()> may_play;
};

class ScriptGestures {
 public:
  virtual ~ScriptGestures() = default;

  // Who hears the notices from now on; {} for nobody.
  virtual void Listen(ScriptNotices notices) = 0;
  // Before the first line: until a person could act on the dialog.
  virtual void WaitUntilShown() {}
  // False while no line may be played (an alert waits for its answer); may_play tells when.
  virtual bool MayPlay() const { return true; }
  // The dialog itself has ended (its Print or Cancel): no more lines are played.
  virtual bool DialogEnded() const { return false; }

  // Where the control a line names is looked for.
  virtual ScriptWindows searched_windows() const = 0;
  // Whether a person can reach the control at all before the rest of the line is read; the
  // model leaves that to the status of the gesture itself.
  virtual bool Reach(pf::ControlRef /*control*/, std::string* /*error*/) { return true; }

  // "open" also takes this entry, which is no pane ("Summary"); none by default.
  virtual std::optional<std::string> summary_entry() const { return std::nullopt; }
  // Shows a pane the host has loaded (or the summary entry).
  virtual void OpenPane(const std::string& pane) = 0;
  // The pane shown (or the summary entry), empty when none.
  virtual const std::string& shown_pane() const = 0;
  virtual void CloseShownPane() = 0;

  // part 0: the control itself; N: button N of a radio group.
  virtual bool Click(pf::ControlRef control, long long part, std::string* error) = 0;
  // Item N of a popup, radio group or tab (ScriptControlChoosable holds for the control).
  virtual bool Select(pf::ControlRef control, long long item, std::string* error) = 0;
  virtual bool Slide(pf::ControlRef control, std::int32_t value, std::string* error) = 0;
  virtual bool Type(pf::ControlRef control, const std::string& text, std::string* error) = 0;
  virtual bool Key(pf::ControlRef control, int code, std::string* error) = 0;  // code 0 to 255
  virtual bool Paste(pf::ControlRef control, const std::string& text, std::string* error) = 0;
  // The command to the front window.
  virtual bool Command(std::uint32_t command, std::string* error) = 0;
  virtual bool List(pf::ControlRef control, pf::DataBrowserItemID item, std::string* error) = 0;
  // The answers of the colour picker (nullopt: cancel) and of alerts to come, in order.
  virtual void QueueColorAnswer(std::optional<pf::RGBColor> answer) = 0;
  virtual void QueueAlertAnswer(pf::DialogItemIndex button) = 0;
  // The dialog's Print button.
  virtual bool Print(std::string* error) = 0;
  // Chooses another printer in the dialog's printer chooser, which loads that printer's panes.
  virtual bool ChoosePrinter(const std::string& /*printer*/, std::string* error) {
    *error = "this dialog has no printer chooser";
    return false;
  }
  // Adds to the model's report of a control what this side shows of it.
  virtual void AddToReport(pf::ControlRef /*control*/, nlohmann::json* /*report*/) {}
};

}  // namespace vantorel::host
