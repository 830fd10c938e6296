/*
 * Carries out a GUI script's gestures on the GTK print dialog's widgets. Each control gesture
 * first finds the control's view and checks three things: it is on the screen, it can take input,
 * and no other window holds a modal loop. Only then does it act on the input widget, and it reads
 * the front end's last input status to tell whether the model accepted the gesture. Alerts and
 * colour choosers that the front end reports as waiting are answered from queued script answers
 * once they are mapped. The shared alive_ flag is cleared on destruction, so posted callbacks and
 * timers do nothing after that.
 */
#include "host/gtk/gui_script_player.h"

#include "host/gtk/widget_gestures.h"

namespace vantorel::host::gtk {
namespace {

// Upper bound for waiting on the window to be mapped, and on the dialog to finish after Print.
constexpr double kWindowShownLimitSeconds = 10.0;
constexpr double kDialogShownPollSeconds = 0.02;
// 100 tries at 0.02 s give a waiting dialog about two seconds to be mapped before it is answered
// anyway.
constexpr int kDialogShownTries = 100;

// The n-th radio button (1-based) of a radio group.
pf::ControlRef RadioButton(pf::ControlRef group, long long n) {
  // Only radio-button children are counted, so with children [label, radio, radio], n = 2 gives
  // the third child; an n of 0 or past the count gives nullptr.
  long long index = 0;
  for (const auto& child : group->children()) {
    if (child->kind() == pf::ControlKind::kRadioButton && ++index == n) return child.get();
  }
  return nullptr;
}

}  // namespace

WidgetScriptGestures::WidgetScriptGestures(GtkPrintDialog& dialog, GtkFrontEnd& front_end)
    : dialog_(dialog), front_end_(front_end) {
  // Registers the dialog_waiting hook before the script supplies its notices; the other hooks stay
  // empty until then.
  Listen({});
}

WidgetScriptGestures::~WidgetScriptGestures() {
  *alive_ = false;
  // Removes the listener, whose dialog_waiting lambda captures this.
  front_end_.set_listener({});
}

void WidgetScriptGestures::Listen(ScriptNotices notices) {
  // Replaces the whole listener: dialog_waiting is always this object's handler, and the other
  // hooks come from the script's notices.
  front_end_.set_listener({.alert_shown = std::move(notices.alert_shown),
                           .dialog_waiting = [this](GtkDialog* dialog) { DialogWaiting(dialog); },
                           .dialog_answered = std::move(notices.may_play),
                           .modal_began = std::move(notices.modal_began),
                           .modal_ended = std::move(notices.modal_ended)});
}

void WidgetScriptGestures::WaitUntilShown() {
  // Runs the main loop until the window is mapped, for at most kWindowShownLimitSeconds.
  pf::RunLoop::Main().Run([this] { return dialog_.on_screen(); }, kWindowShownLimitSeconds);
}

// ---- alerts and the colour chooser

void WidgetScriptGestures::DialogWaiting(GtkDialog* dialog) {
  // Default answer for an alert when no script answer is queued.
  int response = pf::kAlertStdAlertOKButton;
  if (GTK_IS_COLOR_CHOOSER(dialog)) {
    std::optional<pf::RGBColor> color;
    if (!color_answers_.empty()) {
      color = color_answers_.front();
      color_answers_.pop_front();
    }
    // A colour chooser takes the next queued colour; an empty queue or a queued empty optional
    // cancels it.
    response = color ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL;
    if (color) {
      // Model components run from 0 to 65535, so red 32768 becomes about 0.5; alpha is fixed at 1.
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

void WidgetScriptGestures::AnswerWhenShown(GtkDialog* dialog, int response) {
  // A lambda cannot name itself, so answer takes itself as `self`; each timer's copy passes
  // tries_left one lower.
  auto answer = [this, dialog, response](int tries_left, auto& self) -> void {
    // The front end no longer waits on this dialog, so it was already answered or closed, and
    // nothing is done.
    if (front_end_.waiting_dialog() != dialog) return;
    // While the dialog is unmapped and tries remain, check again in 0.02 s; at zero tries it is
    // answered unmapped.
    if (!gtk_widget_get_mapped(GTK_WIDGET(dialog)) && tries_left > 0) {
      pf::RunLoop::Main().AddTimer(kDialogShownPollSeconds, 0, [this, self, tries_left, alive = alive_] {
        if (*alive) self(tries_left - 1, self);
      });
      return;
    }
    // Falls back to OK when the chosen response cannot be answered, and to a delete-event response
    // when neither can.
    if (!AnswerDialog(dialog, response) && !AnswerDialog(dialog, pf::kAlertStdAlertOKButton)) {
      gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT);
    }
  };
  answer(kDialogShownTries, answer);
}

// ---- reaching the widgets

ControlView* WidgetScriptGestures::Actionable(pf::ControlRef control, std::string* error) {
  // Checks run in order, and the first failure sets *error and returns nullptr.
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

bool WidgetScriptGestures::Perform(ControlView* view, const std::function<void(GtkWidget*)>& gesture,
                                   std::string* error) {
  // Clears the previous status, so the status read after the gesture belongs to this gesture only.
  front_end_.ForgetInputStatus();
  // Taken before the gesture, which may dispose of the control and leave nothing to name.
  const std::string name = ScriptControlName(view->control());
  gesture(view->input_widget());  // may dispose of the control
  const pf::OSStatus status = front_end_.last_input_status();
  if (status == pf::noErr) return true;
  *error = name + " refused it (status " + std::to_string(status) + ")";
  return false;
}

// ---- gestures

void WidgetScriptGestures::OpenPane(const std::string& pane) {
  // As a person chooses it: the chooser's entry.
  gtk_combo_box_set_active_id(dialog_.chooser(), pane.c_str());
}

bool WidgetScriptGestures::ChoosePrinter(const std::string& printer, std::string* error) {
  if (!dialog_.printer_chooser()) {
    *error = "this dialog has no printer chooser";
    return false;
  }
  if (dialog_.ChoosePrinter(printer)) return true;
  *error = "printer \"" + printer + "\" could not be chosen";
  return false;
}

bool WidgetScriptGestures::Click(pf::ControlRef control, long long part, std::string* error) {
  // A positive part is an item to choose, handled as Select once the control is checked as one
  // that is chosen from; a part of 0 or less is a plain button click.
  if (part > 0) return ScriptControlChoosable(control, error) && Select(control, part, error);
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  if (!GTK_IS_BUTTON(view->input_widget())) {
    *error = ScriptControlAndKind(control) + " is not clicked but chosen from";
    return false;
  }
  return Perform(view, ClickWidget, error);
}

bool WidgetScriptGestures::Select(pf::ControlRef control, long long item, std::string* error) {
  if (control->kind() == pf::ControlKind::kRadioGroup) {
    // For a radio group, item n clicks the n-th radio button's own widget, not the group's.
    pf::ControlRef button = RadioButton(control, item);
    if (!button) {
      *error = ScriptControlName(control) + " has no such item";
      return false;
    }
    ControlView* view = Actionable(button, error);
    return view && Perform(view, ClickWidget, error);
  }
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  // Items run from 1 to the control's maximum; for example, maximum 3 takes items 1 to 3.
  if (item > control->maximum()) {
    *error = ScriptControlName(control) + " has no such item";
    return false;
  }
  // A person cannot choose a dimmed menu item.
  if (control->menu() && !pf::IsMenuItemEnabled(control->menu(), static_cast<pf::MenuItemIndex>(item))) {
    *error = ScriptControlName(control) + " item " + std::to_string(item) + " is dimmed";
    return false;
  }
  // GTK counts from 0, so item 1 becomes index 0.
  const int index = static_cast<int>(item) - 1;
  return Perform(view, [index](GtkWidget* widget) {
    // Notebooks switch page; every other chosen-from widget is handled as a combo box.
    GTK_IS_NOTEBOOK(widget) ? gtk_notebook_set_current_page(GTK_NOTEBOOK(widget), index)
                            : gtk_combo_box_set_active(GTK_COMBO_BOX(widget), index);
  }, error);
}

bool WidgetScriptGestures::Slide(pf::ControlRef control, std::int32_t value, std::string* error) {
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  if (!GTK_IS_RANGE(view->input_widget())) {
    *error = ScriptControlName(control) + " is not a slider";
    return false;
  }
  // The slide goes through the view with the model value; the widget argument is not used.
  return Perform(view, [view, value](GtkWidget*) { view->DragSliderTo(value); }, error);
}

bool WidgetScriptGestures::Type(pf::ControlRef control, const std::string& text, std::string* error) {
  ControlView* view = Actionable(control, error);
  return view && Perform(view, [&text](GtkWidget* widget) { TypeText(widget, text); }, error);
}

bool WidgetScriptGestures::Key(pf::ControlRef control, int code, std::string* error) {
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  // The code is narrowed to a char; keyval 0 or VoidSymbol means no key types it.
  const guint keyval = KeyvalForCode(static_cast<char>(code));
  if (keyval == 0 || keyval == GDK_KEY_VoidSymbol) {
    *error = "no key types the code " + std::to_string(code);
    return false;
  }
  return Perform(view, [keyval](GtkWidget* widget) { PressKey(widget, keyval); }, error);
}

bool WidgetScriptGestures::Paste(pf::ControlRef control, const std::string& text, std::string* error) {
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  // Only GTK entries take pasted text.
  if (!GTK_IS_ENTRY(view->input_widget())) {
    *error = ScriptControlName(control) + " does not take that";
    return false;
  }
  return Perform(view, [&text](GtkWidget* widget) { PasteText(widget, text); }, error);
}

// The toolkit's commands have no widget: to the model's front window.
bool WidgetScriptGestures::Command(std::uint32_t command, std::string* error) {
  pf::WindowRef front = pf::FrontWindow();
  // No front window gives errWindowNotFound and its own message.
  const pf::OSStatus status = front ? pf::SendCommand(front, command) : pf::errWindowNotFound;
  if (status == pf::noErr) return true;
  *error = front ? "the window refused it (status " + std::to_string(status) + ")" : "no window to send it to";
  return false;
}

bool WidgetScriptGestures::List(pf::ControlRef control, pf::DataBrowserItemID item, std::string* error) {
  ControlView* view = Actionable(control, error);
  if (!view) return false;
  GtkTreeIter row;
  // The model's item ID is looked up as a row of the view's tree; the row is then selected through
  // the tree selection.
  if (!view->FindListRow(item, &row)) {
    *error = ScriptControlName(control) + " has no such list item";
    return false;
  }
  return Perform(view, [&row](GtkWidget* widget) {
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget)), &row);
  }, error);
}

bool WidgetScriptGestures::Print(std::string* error) {
  pf::ControlRef button = dialog_.window().print_button();
  ControlView* view = button ? Actionable(button, error) : nullptr;
  if (!view || !Perform(view, ClickWidget, error)) return false;
  // The dialog ends once the hit has gone round.
  pf::RunLoop::Main().Run([this] { return dialog_.finished(); }, kWindowShownLimitSeconds);
  return true;
}

void WidgetScriptGestures::AddToReport(pf::ControlRef control, nlohmann::json* report) {
  // A control with no view on the screen adds nothing to the report.
  if (ControlView* view = front_end_.ViewOf(control)) (*report)["widget"] = DescribeWidgets(*view, front_end_);
}

}  // namespace vantorel::host::gtk
