#pragma once
// print-dialog --gui-script: plays the verbs of a print dialog script (host/script_player.h) on
// the GTK window instead of the model: a click is a click on the control's widget, a typed
// character a key press delivered to its window, an alert's answer a click on the message
// dialog's button, so a run goes through everything a person's input goes through. The events
// are those of the scripted dialog; "show" adds what the widgets show ("widget").
//
// Lines are played from tasks on the main run loop: a line whose click opens a modal dialog
// returns when the dialog has closed, and the lines after it are played inside the dialog's loop.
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

namespace vantorel::host {
class ScriptLine;
template <class Player>
struct ScriptVerbTable;
}

namespace vantorel::host::gtk {

class GuiScriptPlayer {
 public:
  GuiScriptPlayer(GtkPrintDialog& dialog, GtkFrontEnd& front_end, PaneHost& host, ScriptEvents& events,
                  std::istream& script);
  ~GuiScriptPlayer();
  GuiScriptPlayer(const GuiScriptPlayer&) = delete;
  GuiScriptPlayer& operator=(const GuiScriptPlayer&) = delete;

  // Waits for the window to be on the screen, then plays every line. Returns when the script has
  // ended (a modal dialog still open is reported and its loop quit) or Print or Cancel ended the
  // dialog.
  void Play();

 private:
  void Schedule();
  void Pump();
  void EndOfScript();
  void QuitModalDialog();  // the innermost one
  void DialogWaiting(GtkDialog* dialog);
  void AnswerWhenShown(GtkDialog* dialog, int response);
  void PlayLine(const std::string& text);

  bool Open(ScriptLine& line, std::string* error);
  bool CloseShown(ScriptLine& line, std::string* error);
  bool Click(ScriptLine& line, std::string* error);
  bool Select(ScriptLine& line, std::string* error);
  bool Slide(ScriptLine& line, std::string* error);
  bool Type(ScriptLine& line, std::string* error);
  bool Key(ScriptLine& line, std::string* error);
  bool Paste(ScriptLine& line, std::string* error);
  bool Command(ScriptLine& line, std::string* error);
  bool List(ScriptLine& line, std::string* error);
  bool Color(ScriptLine& line, std::string* error);
  bool Alert(ScriptLine& line, std::string* error);
  bool Run(ScriptLine& line, std::string* error);
  bool Read(ScriptLine& line, std::string* error);
  bool Write(ScriptLine& line, std::string* error);
  bool Print(ScriptLine& line, std::string* error);
  bool Summary(ScriptLine& line, std::string* error);
  bool Show(ScriptLine& line, std::string* error);
  friend struct ScriptVerbTable<GuiScriptPlayer>;

  // Item N of a popup, tab or radio group, chosen on its widgets.
  bool Choose(pf::ControlRef control, long long item, std::string* error);
  // The view of a control that a person can act on now; nullptr with *error otherwise.
  ControlView* Actionable(pf::ControlRef control, std::string* error);
  // The same for the control a line names (SIG ID).
  ControlView* Target(ScriptLine& line, std::string* error);
  // Makes the gesture on the view's input widget and reports what the model said of it.
  bool Perform(ControlView* view, const std::function<void(GtkWidget*)>& gesture, std::string* error);
  bool ModalDialogOpen(std::string* error) const;

  GtkPrintDialog& dialog_;
  GtkFrontEnd& front_end_;
  PaneHost& host_;
  ScriptEvents& events_;
  std::istream& script_;
  std::deque<pf::DialogItemIndex> alert_answers_;
  std::deque<std::optional<pf::RGBColor>> color_answers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int line_number_ = 0;
  int modal_depth_ = 0;
  bool pending_ = false;
  bool ended_ = false;
};

}  // namespace vantorel::host::gtk
