#include "host/gtk/gui_script_player.h"

#include <algorithm>

#include "host/control_report.h"
#include "host/gtk/widget_gestures.h"
#include "host/print_dialog_panes.h"
#include "host/script_line.h"
#include "host/script_verbs.h"

namespace vantorel::host::gtk {
namespace {

constexpr double kWindowShownLimitSeconds = 10.0;
constexpr double kDialogShownPollSeconds = 0.02;
constexpr int kDialogShownTries = 100;

// The n-th radio button (1-based) of a radio group.
pf::ControlRef RadioButton(pf::ControlRef group, long long n) {
  long long index = 0;
  for (const auto& child : group->children()) {
    if (child->kind() == pf::ControlKind::kRadioButton && ++index == n) return child.get();
  }
  return nullptr;
}

}  // namespace

GuiScriptPlayer::GuiScriptPlayer(GtkPrintDialog& dialog, GtkFrontEnd& front_end, PaneHost& host,
                                 ScriptEvents& events, std::istream& script)
    : dialog_(dialog), front_end_(front_end), host_(host), events_(events), script_(script) {
  GtkFrontEnd::Listener listener;
  listener.alert_shown = [this](const pf::AlertSpec& alert) { events_.Alert(alert); };
  listener.dialog_waiting = [this](GtkDialog* d) { DialogWaiting(d); };
  listener.dialog_answered = [this] { Schedule(); };
  listener.modal_began = [this](pf::WindowRef) {
    ++modal_depth_;
    Schedule();
  };
  listener.modal_ended = [this](pf::WindowRef) {
    modal_depth_ = std::max(0, modal_depth_ - 1);
    // After the end of the script the dialogs around it close too.
    ended_ ? QuitModalDialog() : Schedule();
  };
  front_end_.set_listener(std::move(listener));
}

GuiScriptPlayer::~GuiScriptPlayer() {
  *alive_ = false;
  front_end_.set_listener({});
}

void GuiScriptPlayer::Play() {
  pf::RunLoop::Main().Run([this] { return dialog_.on_screen(); }, kWindowShownLimitSeconds);
  Schedule();
  pf::RunLoop::Main().Run([this] { return (ended_ || dialog_.finished()) && modal_depth_ == 0; });
}

void GuiScriptPlayer::Schedule() {
  if (pending_ || ended_) return;
  pending_ = true;
  pf::RunLoop::Main().Post([this, alive = alive_] {
    if (!*alive) return;
    pending_ = false;
    Pump();
  });
}

void GuiScriptPlayer::Pump() {
  // An alert or the colour chooser is answered first; the next line follows its answer.
  if (front_end_.waiting_dialog() || ended_) return;
  std::string text;
  if (dialog_.finished() || !std::getline(script_, text)) {
    EndOfScript();
    return;
  }
  ++line_number_;
  PlayLine(text);
  Schedule();
}

void GuiScriptPlayer::EndOfScript() {
  ended_ = true;
  if (modal_depth_ == 0) return;
  events_.Error(line_number_, "the script ended while a modal dialog was open; it is closed unanswered");
  QuitModalDialog();
}

void GuiScriptPlayer::QuitModalDialog() {
  if (pf::WindowRef front = pf::FrontWindow(); front && front->in_modal_loop()) pf::QuitAppModalLoopForWindow(front);
}

void GuiScriptPlayer::DialogWaiting(GtkDialog* dialog) {
  int response = pf::kAlertStdAlertOKButton;
  if (GTK_IS_COLOR_CHOOSER(dialog)) {
    std::optional<pf::RGBColor> color;
    if (!color_answers_.empty()) {
      color = color_answers_.front();
      color_answers_.pop_front();
    }
    response = color ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL;
    if (color) {
      const GdkRGBA rgba{color->red / 65535.0, color->green / 65535.0, color->blue / 65535.0, 1.0};
      gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
    }
  } else if (!alert_answers_.empty()) {
    response = alert_answers_.front();
    alert_answers_.pop_front();
  }
  // The answer is a click on the dialog's button once it is on the screen.
  pf::RunLoop::Main().Post([this, dialog, response, alive = alive_] {
    if (*alive) AnswerWhenShown(dialog, response);
  });
}

void GuiScriptPlayer::AnswerWhenShown(GtkDialog* dialog, int response) {
  auto answer = [this, dialog, response](int tries_left, auto& self) -> void {
    if (front_end_.waiting_dialog() != dialog) return;
    if (!gtk_widget_get_mapped(GTK_WIDGET(dialog)) && tries_left > 0) {
      pf::RunLoop::Main().AddTimer(kDialogShownPollSeconds, 0, [this, self, tries_left, alive = alive_] {
        if (*alive) self(tries_left - 1, self);
      });
      return;
    }
    if (!AnswerDialog(dialog, response) && !AnswerDialog(dialog, pf::kAlertStdAlertOKButton)) {
      gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT);
    }
  };
  answer(kDialogShownTries, answer);
}

// ---- lines

void GuiScriptPlayer::PlayLine(const std::string& text) { PlayScriptLine(*this, text, line_number_, events_); }

ControlView* GuiScriptPlayer::Actionable(pf::ControlRef control, std::string* error) {
  ControlView* view = front_end_.ViewOf(control);
  if (!view) {
    *error = ScriptControlName(control) + " is in no window on the screen";
    return nullptr;
  }
  if (!CanActOn(view->input_widget())) {
    *error = ScriptControlName(control) + " is hidden or dimmed";
    return nullptr;
  }
  // A modal window takes the input: the person cannot reach the others.
  if (pf::WindowRef front = pf::FrontWindow(); front && front->in_modal_loop() && control->window() != front) {
    *error = ScriptControlName(control) + " is outside the modal dialog that is open";
    return nullptr;
  }
  return view;
}

ControlView* GuiScriptPlayer::Target(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindScriptControl(line, ScriptWindows::kAll, error);
  return control ? Actionable(control, error) : nullptr;
}

bool GuiScriptPlayer::Perform(ControlView* view, const std::function<void(GtkWidget*)>& gesture, std::string* error) {
  front_end_.ForgetInputStatus();
  const std::string name = ScriptControlName(view->control());
  gesture(view->input_widget());  // may dispose of the control
  const pf::OSStatus status = front_end_.last_input_status();
  if (status == pf::noErr) return true;
  *error = name + " refused it (status " + std::to_string(status) + ")";
  return false;
}

bool GuiScriptPlayer::ModalDialogOpen(std::string* error) const {
  if (modal_depth_ == 0) return false;
  *error = "a modal dialog is open";
  return true;
}

// ---- verbs

bool GuiScriptPlayer::Open(ScriptLine& line, std::string* error) {
  const std::optional<std::string> pane = ReadOpenPane(line, error);
  if (!pane || ModalDialogOpen(error)) return false;
  if (*pane != kSummaryEntry && !host_.Find(*pane)) {
    *error = "no pane \"" + *pane + "\" in the dialog";
    return false;
  }
  // As a person chooses it: the chooser's entry.
  gtk_combo_box_set_active_id(dialog_.chooser(), pane->c_str());
  return true;
}

bool GuiScriptPlayer::CloseShown(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error) || ModalDialogOpen(error)) return false;
  if (dialog_.shown().empty()) {
    *error = "no pane is shown";
    return false;
  }
  dialog_.CloseShown();
  return true;
}

bool GuiScriptPlayer::Click(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindScriptControl(line, ScriptWindows::kAll, error);
  if (!control) return false;
  const std::optional<long long> part = ReadClickPart(line, error);
  if (!part) return false;
  if (*part > 0) return Choose(control, *part, error);
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  if (!GTK_IS_BUTTON(view->input_widget())) {
    *error = ScriptControlAndKind(control) + " is not clicked but chosen from";
    return false;
  }
  return Perform(view, ClickWidget, error);
}

bool GuiScriptPlayer::Select(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindScriptControl(line, ScriptWindows::kAll, error);
  if (!control) return false;
  const std::optional<long long> n = line.Number(1, INT16_MAX, error);
  if (!n || !ScriptLineEnds(line, error)) return false;
  return Choose(control, *n, error);
}

bool GuiScriptPlayer::Choose(pf::ControlRef control, long long item, std::string* error) {
  using K = pf::ControlKind;
  if (control->kind() == K::kRadioGroup) {
    pf::ControlRef button = RadioButton(control, item);
    if (!button) {
      *error = ScriptControlName(control) + " has no such item";
      return false;
    }
    ControlView* view = Actionable(button, error);
    return view && Perform(view, ClickWidget, error);
  }
  if (control->kind() != K::kPopupButton && control->kind() != K::kTab) {
    *error = ScriptControlAndKind(control) + " has no items to choose from";
    return false;
  }
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  if (item > control->maximum()) {
    *error = ScriptControlName(control) + " has no such item";
    return false;
  }
  // A person cannot choose a dimmed menu item.
  if (control->menu() && !pf::IsMenuItemEnabled(control->menu(), static_cast<pf::MenuItemIndex>(item))) {
    *error = ScriptControlName(control) + " item " + std::to_string(item) + " is dimmed";
    return false;
  }
  const int index = static_cast<int>(item) - 1;
  return Perform(view, [index](GtkWidget* widget) {
    GTK_IS_NOTEBOOK(widget) ? gtk_notebook_set_current_page(GTK_NOTEBOOK(widget), index)
                            : gtk_combo_box_set_active(GTK_COMBO_BOX(widget), index);
  }, error);
}

bool GuiScriptPlayer::Slide(ScriptLine& line, std::string* error) {
  ControlView* view = Target(line, error);
  if (!view) return false;
  const std::optional<long long> value = line.Number(INT32_MIN, INT32_MAX, error);
  if (!value || !ScriptLineEnds(line, error)) return false;
  if (!GTK_IS_RANGE(view->input_widget())) {
    *error = ScriptControlName(view->control()) + " is not a slider";
    return false;
  }
  return Perform(view, [view, v = static_cast<std::int32_t>(*value)](GtkWidget*) { view->DragSliderTo(v); }, error);
}

bool GuiScriptPlayer::Type(ScriptLine& line, std::string* error) {
  ControlView* view = Target(line, error);
  if (!view) return false;
  const std::string text = line.Rest();
  return Perform(view, [&text](GtkWidget* widget) { TypeText(widget, text); }, error);
}

bool GuiScriptPlayer::Key(ScriptLine& line, std::string* error) {
  ControlView* view = Target(line, error);
  if (!view) return false;
  const std::optional<long long> code = line.Number(0, 255, error);
  if (!code || !ScriptLineEnds(line, error)) return false;
  const guint keyval = KeyvalForCode(static_cast<char>(*code));
  if (keyval == 0 || keyval == GDK_KEY_VoidSymbol) {
    *error = "no key types the code " + std::to_string(*code);
    return false;
  }
  return Perform(view, [keyval](GtkWidget* widget) { PressKey(widget, keyval); }, error);
}

bool GuiScriptPlayer::Paste(ScriptLine& line, std::string* error) {
  ControlView* view = Target(line, error);
  if (!view) return false;
  if (!GTK_IS_ENTRY(view->input_widget())) {
    *error = ScriptControlName(view->control()) + " does not take that";
    return false;
  }
  const std::string text = line.Rest();
  return Perform(view, [&text](GtkWidget* widget) { PasteText(widget, text); }, error);
}

bool GuiScriptPlayer::Command(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> command = line.Code(error);
  if (!command || !ScriptLineEnds(line, error)) return false;
  pf::WindowRef front = pf::FrontWindow();
  const pf::OSStatus status = front ? pf::SendCommand(front, *command) : pf::errWindowNotFound;
  if (status == pf::noErr) return true;
  *error = front ? "the window refused it (status " + std::to_string(status) + ")" : "no window to send it to";
  return false;
}

bool GuiScriptPlayer::List(ScriptLine& line, std::string* error) {
  ControlView* view = Target(line, error);
  if (!view) return false;
  const std::optional<long long> item = line.Number(1, UINT32_MAX, error);
  if (!item || !ScriptLineEnds(line, error)) return false;
  GtkTreeIter row;
  if (!view->FindListRow(static_cast<pf::DataBrowserItemID>(*item), &row)) {
    *error = ScriptControlName(view->control()) + " has no such list item";
    return false;
  }
  return Perform(view, [&row](GtkWidget* widget) {
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget)), &row);
  }, error);
}

bool GuiScriptPlayer::Color(ScriptLine& line, std::string* error) {
  std::optional<pf::RGBColor> answer;
  if (!ReadColorAnswer(line, &answer, error)) return false;
  color_answers_.push_back(answer);
  return true;
}

bool GuiScriptPlayer::Alert(ScriptLine& line, std::string* error) {
  const auto button = ReadAlertAnswer(line, error);
  if (button) alert_answers_.push_back(*button);
  return button.has_value();
}

bool GuiScriptPlayer::Run(ScriptLine& line, std::string* error) {
  return RunScriptPause(line, error);
}

bool GuiScriptPlayer::Read(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  dialog_.SyncAll(kSyncSettingsToControls);
  return true;
}

bool GuiScriptPlayer::Write(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  dialog_.SyncAll(kSyncControlsToSettings);
  return true;
}

bool GuiScriptPlayer::Print(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  pf::ControlRef button = dialog_.window().print_button();
  ControlView* view = button ? Actionable(button, error) : nullptr;
  if (!view || !Perform(view, ClickWidget, error)) return false;
  // The dialog ends once the hit has gone round.
  pf::RunLoop::Main().Run([this] { return dialog_.finished(); }, kWindowShownLimitSeconds);
  return true;
}

bool GuiScriptPlayer::Summary(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  ReportPaneSummaries(host_, events_);
  return true;
}

bool GuiScriptPlayer::Show(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindScriptControl(line, ScriptWindows::kAll, error);
  if (!control || !ScriptLineEnds(line, error)) return false;
  nlohmann::json report = DescribeControl(control);
  if (ControlView* view = front_end_.ViewOf(control)) report["widget"] = DescribeWidgets(*view, front_end_);
  events_.Control(std::move(report));
  return true;
}

}  // namespace vantorel::host::gtk
