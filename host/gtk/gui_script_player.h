#pragma once
// print-dialog --gui-script: the script player (host/script_player.h) with its gestures made on
// the GTK window instead of the model: a click is a click on the control's widget, a typed
// character a key press delivered to its window, an alert's answer a click on the message
// dialog's button, so a run goes through everything a person's input goes through. The events
// are those of the scripted dialog; "show" adds what the widgets show ("widget").
//
// While an alert or the colour chooser waits, no line is played: it is answered from the queued
// "alert N" / "color R G B" (else its default button, or Cancel for the colour chooser).
//
// Differences: "open Summary" chooses the summary; "print" ends the dialog (later lines are not
// played); "command" still goes to the model, since the toolkit's commands have no widget.
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "host/gtk/gtk_front_end.h"
#include "host/gtk/gtk_print_dialog.h"
#include "host/script_events.h"
#include "host/script_gestures.h"
#include "host/script_player.h"

namespace vantorel::host::gtk {

// The gestures on the widgets of the GTK front end's windows. Controls are looked for in every
// window; one a person cannot reach (in no window on the screen, hidden, dimmed, behind a modal
// dialog) takes no gesture.
class WidgetScriptGestures : public ScriptGestures {
 public:
  WidgetScriptGestures(GtkPrintDialog& dialog, GtkFrontEnd& front_end);
  ~WidgetScriptGestures() override;
  WidgetScriptGestures(const WidgetScriptGestures&) = delete;
  WidgetScriptGestures& operator=(const WidgetScriptGestures&) = delete;

  void Listen(ScriptNotices notices) override;
  void WaitUntilShown() override;
  bool MayPlay() const override { return !front_end_.waiting_dialog(); }
  bool DialogEnded() const override { return dialog_.finished(); }
  ScriptWindows searched_windows() const override { return ScriptWindows::kAll; }
  bool Reach(pf::ControlRef control, std::string* error) override { return Actionable(control, error) != nullptr; }

  std::optional<std::string> summary_entry() const override { return kSummaryEntry; }
  void OpenPane(const std::string& pane) override;
  const std::string& shown_pane() const override { return dialog_.shown(); }
  void CloseShownPane() override { dialog_.CloseShown(); }

  bool Click(pf::ControlRef control, long long part, std::string* error) override;
  bool Select(pf::ControlRef control, long long item, std::string* error) override;
  bool Slide(pf::ControlRef control, std::int32_t value, std::string* error) override;
  bool Type(pf::ControlRef control, const std::string& text, std::string* error) override;
  bool Key(pf::ControlRef control, int code, std::string* error) override;
  bool Paste(pf::ControlRef control, const std::string& text, std::string* error) override;
  bool Command(std::uint32_t command, std::string* error) override;
  bool List(pf::ControlRef control, pf::DataBrowserItemID item, std::string* error) override;
  void QueueColorAnswer(std::optional<pf::RGBColor> answer) override { color_answers_.push_back(answer); }
  void QueueAlertAnswer(pf::DialogItemIndex button) override { alert_answers_.push_back(button); }
  // Returns once the dialog has ended.
  bool Print(std::string* error) override;
  bool ChoosePrinter(const std::string& printer, std::string* error) override;
  void AddToReport(pf::ControlRef control, nlohmann::json* report) override;

 private:
  void DialogWaiting(GtkDialog* dialog);
  void AnswerWhenShown(GtkDialog* dialog, int response);
  // The view of a control that a person can act on now; nullptr with *error otherwise.
  ControlView* Actionable(pf::ControlRef control, std::string* error);
  // Makes the gesture on the view's input widget and reports what the model said of it.
  bool Perform(ControlView* view, const std::function<void(GtkWidget*)>& gesture, std::string* error);

  GtkPrintDialog& dialog_;
  GtkFrontEnd& front_end_;
  std::deque<pf::DialogItemIndex> alert_answers_;
  std::deque<std::optional<pf::RGBColor>> color_answers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted tasks outliving the gestures check it
};

class GuiScriptPlayer {
 public:
  GuiScriptPlayer(GtkPrintDialog& dialog, GtkFrontEnd& front_end, PaneHost& host, ScriptEvents& events,
                  std::istream& script)
      : gestures_(dialog, front_end), player_(gestures_, host, events, script) {}

  // Waits for the window to be on the screen, then plays every line. Returns when the script has
  // ended (a modal dialog still open is reported and its loop quit) or Print or Cancel ended the
  // dialog.
  void Play() { player_.Play(); }

 private:
  WidgetScriptGestures gestures_;
  ScriptPlayer player_;
};

}  // namespace vantorel::host::gtk
