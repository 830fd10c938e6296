#include "host/gtk/gui_script_player.h"

#include <algorithm>

#include "host/control_report.h"
#include "host/gtk/widget_gestures.h"
#include "host/script_line.h"

namespace vantorel::host::gtk {
namespace {

constexpr long long kMaxRunMilliseconds = 10LL * 60 * 1000;
constexpr double kWindowShownLimitSeconds = 10.0;
constexpr double kDialogShownPollSeconds = 0.02;
constexpr int kDialogShownTries = 100;

std::string ControlName(const pf::Control* control) {
  return "control '" + pf::FourCCString(control->id().signature) + "' " + std::to_string(control->id().id);
}

bool NoMore(ScriptLine& line, std::string* error) {
  if (line.AtEnd()) return true;
  *error = "unexpected \"" + line.Word().value_or("") + "\"";
  return false;
}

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

const std::vector<std::pair<std::string, GuiScriptPlayer::Handler>>& GuiScriptPlayer::Verbs() {
  static const std::vector<std::pair<std::string, Handler>> verbs = {
      {"open", &GuiScriptPlayer::Open},     {"close", &GuiScriptPlayer::CloseShown},
      {"click", &GuiScriptPlayer::Click},   {"select", &GuiScriptPlayer::Select},
      {"slide", &GuiScriptPlayer::Slide},   {"type", &GuiScriptPlayer::Type},
      {"key", &GuiScriptPlayer::Key},       {"paste", &GuiScriptPlayer::Paste},
      {"command", &GuiScriptPlayer::Command}, {"list", &GuiScriptPlayer::List},
      {"color", &GuiScriptPlayer::Color},   {"alert", &GuiScriptPlayer::Alert},
      {"run", &GuiScriptPlayer::Run},       {"read", &GuiScriptPlayer::Read},
      {"write", &GuiScriptPlayer::Write},   {"print", &GuiScriptPlayer::Print},
      {"summary", &GuiScriptPlayer::Summary}, {"show", &GuiScriptPlayer::Show},
  };
  return verbs;
}

void GuiScriptPlayer::PlayLine(const std::string& text) {
  ScriptLine line(text);
  std::string error;
  const std::optional<std::string> verb = line.Word(&error);
  if (!verb) {
    if (!error.empty()) events_.Error(line_number_, error);
    return;
  }
  const auto& verbs = Verbs();
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const auto& entry) { return entry.first == *verb; });
  if (found == verbs.end()) {
    events_.Error(line_number_, "unknown verb \"" + *verb + "\"");
    return;
  }
  if (!(this->*found->second)(line, &error)) events_.Error(line_number_, error);
}

pf::ControlRef GuiScriptPlayer::FindControl(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> signature = line.Code(error);
  if (!signature) return nullptr;
  const std::optional<long long> id = line.Number(INT32_MIN, INT32_MAX, error);
  if (!id) return nullptr;
  const pf::ControlID control_id{*signature, static_cast<std::int32_t>(*id)};
  std::vector<pf::WindowRef> windows = pf::AllWindows();
  if (pf::WindowRef front = pf::FrontWindow()) windows.insert(windows.begin(), front);
  for (pf::WindowRef window : windows) {
    pf::ControlRef control = nullptr;
    if (pf::GetControlByID(window, &control_id, &control) == pf::noErr) return control;
  }
  *error = "no control '" + pf::FourCCString(*signature) + "' " + std::to_string(*id);
  return nullptr;
}

ControlView* GuiScriptPlayer::ActionableView(pf::ControlRef control, GtkWidget* widget, std::string* error) {
  ControlView* view = front_end_.ViewOf(control);
  if (!view) {
    *error = ControlName(control) + " is in no window on the screen";
    return nullptr;
  }
  if (!CanActOn(widget ? widget : view->input_widget())) {
    *error = ControlName(control) + " is hidden or dimmed";
    return nullptr;
  }
  // A modal window takes the input: the person cannot reach the others.
  if (pf::WindowRef front = pf::FrontWindow(); front && front->in_modal_loop() && control->window() != front) {
    *error = ControlName(control) + " is outside the modal dialog that is open";
    return nullptr;
  }
  return view;
}

bool GuiScriptPlayer::Perform(pf::ControlRef control, const std::function<void()>& gesture, std::string* error) {
  front_end_.ForgetInputStatus();
  const std::string name = ControlName(control);
  gesture();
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
  const std::optional<std::string> pane = line.Word();
  if (!pane) {
    *error = "open needs a pane name";
    return false;
  }
  if (!NoMore(line, error) || ModalDialogOpen(error)) return false;
  if (*pane != kSummaryEntry && !host_.Find(*pane)) {
    *error = "no pane \"" + *pane + "\" in the dialog";
    return false;
  }
  // As a person chooses it: the chooser's entry.
  gtk_combo_box_set_active_id(dialog_.chooser(), pane->c_str());
  return true;
}

bool GuiScriptPlayer::CloseShown(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error) || ModalDialogOpen(error)) return false;
  if (dialog_.shown().empty()) {
    *error = "no pane is shown";
    return false;
  }
  dialog_.CloseShown();
  return true;
}

bool GuiScriptPlayer::Click(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  long long part = 0;
  if (!line.AtEnd()) {
    const std::optional<long long> n = line.Number(1, INT16_MAX, error);
    if (!n) return false;
    part = *n;
  }
  if (!NoMore(line, error)) return false;
  if (control->kind() == pf::ControlKind::kRadioGroup && part > 0) {
    pf::ControlRef button = RadioButton(control, part);
    if (!button) {
      *error = ControlName(control) + " has no such item";
      return false;
    }
    control = button;
  }
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  if (control->kind() == pf::ControlKind::kPopupButton || control->kind() == pf::ControlKind::kTab) {
    GtkWidget* widget = view->input_widget();
    const int item = static_cast<int>(part > 0 ? part : control->value());
    return Perform(control, [&] {
      GTK_IS_NOTEBOOK(widget) ? gtk_notebook_set_current_page(GTK_NOTEBOOK(widget), item - 1)
                              : gtk_combo_box_set_active(GTK_COMBO_BOX(widget), item - 1);
    }, error);
  }
  if (!GTK_IS_BUTTON(view->input_widget())) {
    *error = ControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) + ") cannot be clicked";
    return false;
  }
  return Perform(control, [view] { ClickWidget(view->input_widget()); }, error);
}

bool GuiScriptPlayer::Select(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> n = line.Number(1, INT16_MAX, error);
  if (!n || !NoMore(line, error)) return false;
  switch (control->kind()) {
    case pf::ControlKind::kPopupButton: {
      ControlView* view = ActionableView(control, nullptr, error);
      if (!view) return false;
      pf::MenuRef menu = control->menu();
      if (!menu || *n > pf::CountMenuItems(menu)) {
        *error = ControlName(control) + " has no such item";
        return false;
      }
      if (!pf::IsMenuItemEnabled(menu, static_cast<pf::MenuItemIndex>(*n))) {
        *error = ControlName(control) + " item " + std::to_string(*n) + " is dimmed";
        return false;
      }
      return Perform(control, [&] { gtk_combo_box_set_active(GTK_COMBO_BOX(view->input_widget()), *n - 1); }, error);
    }
    case pf::ControlKind::kRadioGroup: {
      pf::ControlRef button = RadioButton(control, *n);
      if (!button) {
        *error = ControlName(control) + " has no such item";
        return false;
      }
      ControlView* view = ActionableView(button, nullptr, error);
      if (!view) return false;
      return Perform(button, [view] { ClickWidget(view->input_widget()); }, error);
    }
    case pf::ControlKind::kTab: {
      ControlView* view = ActionableView(control, nullptr, error);
      if (!view) return false;
      return Perform(control, [&] { gtk_notebook_set_current_page(GTK_NOTEBOOK(view->input_widget()), *n - 1); },
                     error);
    }
    default:
      *error = ControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) +
               ") has no items to choose from";
      return false;
  }
}

bool GuiScriptPlayer::Slide(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> value = line.Number(INT32_MIN, INT32_MAX, error);
  if (!value || !NoMore(line, error)) return false;
  if (control->kind() != pf::ControlKind::kSlider) {
    *error = ControlName(control) + " is not a slider";
    return false;
  }
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  return Perform(control, [&] { view->DragSliderTo(static_cast<std::int32_t>(*value)); }, error);
}

bool GuiScriptPlayer::Type(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  const std::string text = line.Rest();
  return Perform(control, [&] { TypeText(view->input_widget(), text); }, error);
}

bool GuiScriptPlayer::Key(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> code = line.Number(0, 255, error);
  if (!code || !NoMore(line, error)) return false;
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  const guint keyval = KeyvalForCode(static_cast<char>(*code));
  if (keyval == 0 || keyval == GDK_KEY_VoidSymbol) {
    *error = "no key types the code " + std::to_string(*code);
    return false;
  }
  return Perform(control, [&] { PressKey(view->input_widget(), keyval); }, error);
}

bool GuiScriptPlayer::Paste(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  if (!GTK_IS_ENTRY(view->input_widget())) {
    *error = ControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) + ") does not take that";
    return false;
  }
  const std::string text = line.Rest();
  return Perform(control, [&] { PasteText(view->input_widget(), text); }, error);
}

bool GuiScriptPlayer::Command(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> command = line.Code(error);
  if (!command || !NoMore(line, error)) return false;
  pf::WindowRef front = pf::FrontWindow();
  if (!front) {
    *error = "no window to send the command to";
    return false;
  }
  const pf::OSStatus status = pf::SendCommand(front, *command);
  if (status == pf::noErr) return true;
  *error = "the window refused it (status " + std::to_string(status) + ")";
  return false;
}

bool GuiScriptPlayer::List(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> item = line.Number(1, UINT32_MAX, error);
  if (!item || !NoMore(line, error)) return false;
  ControlView* view = ActionableView(control, nullptr, error);
  if (!view) return false;
  GtkTreeIter row;
  if (!view->FindListRow(static_cast<pf::DataBrowserItemID>(*item), &row)) {
    *error = ControlName(control) + " has no such list item";
    return false;
  }
  return Perform(control, [&] {
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(view->input_widget())), &row);
  }, error);
}

bool GuiScriptPlayer::Color(ScriptLine& line, std::string* error) {
  ScriptLine peek = line;
  if (peek.Word() == "cancel") {
    line = peek;
    if (!NoMore(line, error)) return false;
    color_answers_.push_back(std::nullopt);
    return true;
  }
  std::uint16_t rgb[3] = {};
  for (std::uint16_t& component : rgb) {
    const std::optional<long long> value = line.Number(0, 65535, error);
    if (!value) return false;
    component = static_cast<std::uint16_t>(*value);
  }
  if (!NoMore(line, error)) return false;
  color_answers_.push_back(pf::RGBColor{rgb[0], rgb[1], rgb[2]});
  return true;
}

bool GuiScriptPlayer::Alert(ScriptLine& line, std::string* error) {
  const std::optional<long long> button = line.Number(1, 4, error);
  if (!button || !NoMore(line, error)) return false;
  alert_answers_.push_back(static_cast<int>(*button));
  return true;
}

bool GuiScriptPlayer::Run(ScriptLine& line, std::string* error) {
  const std::optional<long long> milliseconds = line.Number(0, kMaxRunMilliseconds, error);
  if (!milliseconds || !NoMore(line, error)) return false;
  pf::RunLoop::Main().Run([] { return false; }, static_cast<double>(*milliseconds) / 1000.0);
  return true;
}

bool GuiScriptPlayer::Read(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  dialog_.SyncAll(kSyncSettingsToControls);
  return true;
}

bool GuiScriptPlayer::Write(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  dialog_.SyncAll(kSyncControlsToSettings);
  return true;
}

bool GuiScriptPlayer::Print(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  pf::ControlRef button = dialog_.window().print_button();
  ControlView* view = button ? ActionableView(button, nullptr, error) : nullptr;
  if (!view) return false;
  if (!Perform(button, [view] { ClickWidget(view->input_widget()); }, error)) return false;
  // The dialog ends once the hit has gone round.
  pf::RunLoop::Main().Run([this] { return dialog_.finished(); }, kWindowShownLimitSeconds);
  return true;
}

bool GuiScriptPlayer::Summary(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  for (const PaneSummary& summary : host_.Summary()) events_.Summary(summary);
  return true;
}

bool GuiScriptPlayer::Show(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control || !NoMore(line, error)) return false;
  nlohmann::json report = DescribeControl(control);
  if (ControlView* view = front_end_.ViewOf(control)) report["widget"] = DescribeWidgets(*view, front_end_);
  events_.Control(std::move(report));
  return true;
}

}  // namespace vantorel::host::gtk
