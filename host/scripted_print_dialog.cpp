/*
 * Plays a print dialog script against the toolkit's model. PlayPrintDialogScript builds the dialog
 * window, an event writer, a ModelGestures and a ScriptPlayer, initializes the panes in the
 * dialog, plays the script and then terminates the host. ModelGestures turns each script gesture
 * into a toolkit input call and, through Played and Refusal, turns a refused status into an error
 * message. It tracks which pane area is shown and records whether Print was pressed or the
 * window's cancel button was hit; those two flags decide the outcome. The gestures and the player
 * live in an inner scope, so both are destroyed, and the cancel handler removed, before Terminate
 * runs.
 */
#include "host/scripted_print_dialog.h"

#include <fstream>
#include <iostream>

#include "host/print_dialog_panes.h"
#include "host/print_dialog_window.h"
#include "host/script_front_end.h"
#include "host/script_player.h"
#include "host/settings_json.h"

namespace vantorel::host {
namespace {

// Why the toolkit refused a gesture, in the words of the person making it.
std::string Refusal(pf::OSStatus status, const pf::Control* control) {
  // The name falls back to the window when a gesture had no control, as for a command sent to the
  // front window.
  const std::string name = control ? ScriptControlName(control) : std::string("the window");
  switch (status) {
    case pf::errControlHiddenOrDisabled:
      return name + " is hidden or dimmed";
    case pf::errNotInModalLoop:
      return name + " is outside the modal dialog that is open";
    case pf::errInvalidPartCode:
      return name + " has no such item";
    case pf::errDataNotSupported:
      // With a control, this message uses ScriptControlAndKind rather than the plain name; without
      // one it names the window.
      return (control ? ScriptControlAndKind(control) : name) + " does not take that";
    case pf::errDataBrowserItemNotFound:
      return name + " has no such list item";
    default:
      // Any other status is reported by its number.
      return name + " refused it (status " + std::to_string(status) + ")";
  }
}

// Turns a toolkit status into the bool a gesture returns: true for noErr, else false with *error
// set from Refusal.
bool Played(pf::OSStatus status, const pf::Control* control, std::string* error) {
  if (status == pf::noErr) return true;
  *error = Refusal(status, control);
  return false;
}

// The gestures made on the toolkit's model through its input entry points, in the dialog's
// window; alerts and the colour picker are answered by the script's front end, installed while
// the gestures live.
class ModelGestures : public ScriptGestures {
 public:
  // installation_ is built from front_end_, which is declared before it and so exists first; the
  // front end stays installed for as long as the gestures live. The window's cancel button is
  // hooked only when the window has one.
  ModelGestures(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events)
      : host_(host), dialog_(dialog), events_(events), installation_(front_end_) {
    static const pf::EventTypeSpec kHit[] = {{pf::kEventClassControl, pf::kEventControlHit}};
    pf::ControlRef cancel = nullptr;
    if (pf::GetWindowCancelButton(dialog_.window(), &cancel) == pf::noErr && cancel) {
      // The handler gets this object as its data, so it must be removed before the object goes,
      // which the destructor does.
      pf::InstallControlEventHandler(cancel, OnCancelHit, 1, kHit, this, &cancel_handler_);
    }
  }
  ~ModelGestures() override {
    if (cancel_handler_) pf::RemoveEventHandler(cancel_handler_);
  }
  ModelGestures(const ModelGestures&) = delete;
  ModelGestures& operator=(const ModelGestures&) = delete;

  void Listen(ScriptNotices notices) override { front_end_.Listen(std::move(notices)); }
  ScriptWindows searched_windows() const override { return ScriptWindows::kOnScreen; }

  void OpenPane(const std::string& pane) override {
    // Opening the pane already shown does nothing: no close event and no open event.
    if (pane == shown_pane_) return;
    if (!shown_pane_.empty()) {
      // A Close that gives no status counts as 0, a close the pane accepted.
      const OSStatus status = host_.Close(shown_pane_).value_or(0);
      events_.Close(shown_pane_, status);
      if (status != 0) return;  // the pane keeps the user; its alert says why
      dialog_.ShowPaneArea(shown_pane_, false);
    }
    shown_pane_ = pane;
    dialog_.ShowPaneArea(shown_pane_, true);
    // The pane area is shown before the pane's Open is called; the open event carries Open's
    // status, or 0 when there is none.
    events_.Open(shown_pane_, host_.Open(shown_pane_).value_or(0));
  }
  const std::string& shown_pane() const override { return shown_pane_; }
  // Same close as in OpenPane: when the pane refuses, its area stays shown and shown_pane_ keeps
  // its name.
  void CloseShownPane() override {
    const OSStatus status = host_.Close(shown_pane_).value_or(0);
    events_.Close(shown_pane_, status);
    if (status != 0) return;
    dialog_.ShowPaneArea(shown_pane_, false);
    shown_pane_.clear();
  }

  bool Click(pf::ControlRef control, long long part, std::string* error) override {
    return Played(pf::ClickControl(control, static_cast<pf::ControlPartCode>(part)), control, error);
  }
  bool Select(pf::ControlRef control, long long item, std::string* error) override {
    // A popup button gets a menu selection by item number; any other kind is clicked, with the
    // item as the part code.
    if (control->kind() == pf::ControlKind::kPopupButton) {
      return Played(pf::SelectPopupItem(control, static_cast<int>(item)), control, error);
    }
    return Click(control, item, error);  // a radio group's button, a tab
  }
  bool Slide(pf::ControlRef control, std::int32_t value, std::string* error) override {
    return Played(pf::SlideTo(control, value), control, error);
  }
  bool Type(pf::ControlRef control, const std::string& text, std::string* error) override {
    return Played(pf::TypeText(control, text), control, error);
  }
  bool Key(pf::ControlRef control, int code, std::string* error) override {
    // The key code is narrowed to a char before it is typed.
    return Played(pf::TypeKey(control, static_cast<char>(code)), control, error);
  }
  bool Paste(pf::ControlRef control, const std::string& text, std::string* error) override {
    return Played(pf::PasteText(control, text), control, error);
  }
  bool Command(std::uint32_t command, std::string* error) override {
    // Commands go to whichever window is in front, not to the print dialog's own window.
    pf::WindowRef front = pf::FrontWindow();
    if (!front) {
      *error = "no window to send the command to";
      return false;
    }
    // No control is passed, so a refusal names the window.
    return Played(pf::SendCommand(front, command), nullptr, error);
  }
  bool List(pf::ControlRef control, pf::DataBrowserItemID item, std::string* error) override {
    return Played(pf::SelectListItem(control, item), control, error);
  }
  void QueueColorAnswer(std::optional<pf::RGBColor> answer) override { front_end_.QueueColorAnswer(answer); }
  void QueueAlertAnswer(pf::DialogItemIndex button) override { front_end_.QueueAlertAnswer(button); }
  // Then the dialog writes, and goes on with the script.
  bool Print(std::string* error) override {
    // Clicking Print can be refused like any click. Only after it succeeds are the panes synced
    // from their controls to the settings and the dialog marked printed.
    if (!Click(dialog_.print_button(), 0, error)) return false;
    SyncPanesInDialog(host_, events_, kSyncControlsToSettings);
    printed_ = true;
    return true;
  }
  DialogOutcome outcome() const {
    // Printed is checked first; with neither flag set the dialog counts as left open.
    return printed_ ? DialogOutcome::kPrinted : cancelled_ ? DialogOutcome::kCancelled : DialogOutcome::kLeftOpen;
  }
  // Cancel (clicked, or Escape) ends the dialog, and with it the script.
  bool DialogEnded() const override { return cancelled_; }

 private:
  static pf::OSStatus OnCancelHit(pf::EventHandlerCallRef, pf::EventRef, void* data) {
    auto* self = static_cast<ModelGestures*>(data);
    // Only the first cancel hit writes the cancel event, and none does after Print, so repeated
    // hits give a single event.
    if (!self->printed_ && !self->cancelled_) {
      self->cancelled_ = true;
      self->events_.Write({{"event", "cancel"}});
    }
    // Returning eventNotHandledErr lets the hit go on to the toolkit's other handlers, so the
    // button still does its own work.
    return pf::eventNotHandledErr;
  }

  PaneHost& host_;
  PrintDialogWindow& dialog_;
  ScriptEvents& events_;
  ScriptFrontEnd front_end_;
  FrontEndInstallation installation_;
  std::string shown_pane_;
  bool printed_ = false;
  bool cancelled_ = false;
  pf::EventHandlerRef cancel_handler_ = nullptr;
};

}  // namespace

// The dialog is declared outside the inner scope, so its window still holds the panes' controls
// when Terminate is called.
DialogOutcome PlayPrintDialogScript(std::istream& script, PaneHost& host, std::ostream& out) {
  PrintDialogWindow dialog;
  ScriptEvents events(out);
  DialogOutcome outcome = DialogOutcome::kLeftOpen;
  {
    ModelGestures gestures(host, dialog, events);
    ScriptPlayer player(gestures, host, events, script);
    InitializePanesInDialog(host, dialog, events);
    player.Play();
    // The outcome is read while the gestures still exist.
    outcome = gestures.outcome();
  }
  host.Terminate();
  return outcome;
}

DialogOutcome PlayPrintDialogScript(const std::filesystem::path& script, PaneHost& host, std::ostream& out,
                                    std::string* error) {
  // "-" reads the script from standard input instead of a file.
  if (script == "-") return PlayPrintDialogScript(std::cin, host, out);
  std::ifstream file(script);
  if (!file) {
    *error = "cannot read the script " + QuotedForMessage(script.string());
    // Only a script that cannot be opened is a failure; errors in its lines become events.
    return DialogOutcome::kFailed;
  }
  return PlayPrintDialogScript(file, host, out);
}

}  // namespace vantorel::host
