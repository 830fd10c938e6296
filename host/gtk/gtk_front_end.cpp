/*
 * Maps the toolkit's window and control notices onto WindowView objects, one per model window that
 * has been shown, kept in windows_ under the model window. A control notice finds the view holding
 * the control by searching every window view. It then either places the control again (creation,
 * embedding), or passes the change on and schedules a layout fit. Alerts and the colour picker
 * build GTK dialogs in front of the modal front window or the main window. WaitForAnswer runs the
 * main run loop until the dialog's response handler records an answer, and the listener's
 * callbacks let outside code watch such dialogs or answer them.
 */
#include "host/gtk/gtk_front_end.h"

#include <algorithm>
#include <cmath>

#include "host/gtk/glib_wait_backend.h"

namespace vantorel::host::gtk {
namespace {

GtkMessageType MessageType(pf::AlertType type) {
  switch (type) {
    case pf::kAlertStopAlert:
      return GTK_MESSAGE_ERROR;
    case pf::kAlertNoteAlert:
      return GTK_MESSAGE_INFO;
    case pf::kAlertCautionAlert:
      return GTK_MESSAGE_WARNING;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

// Clamps to 0..1, then scales with rounding: 0.5 gives lround(32767.5) = 32768.
std::uint16_t ColourComponent(double value) {
  return static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0, 1.0) * 65535.0));
}

}  // namespace

// The views are destroyed in the body, while every member and the ViewHost they were given are
// still alive.
GtkFrontEnd::~GtkFrontEnd() { windows_.clear(); }

WindowView* GtkFrontEnd::ViewOfWindow(const pf::Window* window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

// A linear search over every window view; the first view that finds the control wins.
WindowView* GtkFrontEnd::Holding(const pf::Control* control) const {
  for (const auto& [window, view] : windows_) {
    if (view->Find(control)) return view.get();
  }
  return nullptr;
}

ControlView* GtkFrontEnd::ViewOf(const pf::Control* control) {
  WindowView* holder = Holding(control);
  return holder ? holder->Find(control) : nullptr;
}

// The status is kept even when the control is gone, so last_input_status() covers every gesture.
// After a gesture on a radio group's button, the group's view is refreshed as well, since it shows
// the group's choice.
void GtkFrontEnd::AfterInput(pf::Control* control, pf::OSStatus status) {
  last_input_status_ = status;
  ControlView* view = ViewOf(control);  // none when the gesture disposed of the control
  if (!view) return;
  view->Refresh();
  pf::Control* parent = control->parent();
  if (parent && parent->kind() == pf::ControlKind::kRadioGroup) {
    if (ControlView* group = ViewOf(parent)) group->Refresh();
  }
}

// The control belongs in the view of its model window, and only if that window has a view. If it
// already sits there, it is refreshed in place and the layout refitted. Otherwise its whole
// subtree leaves the old view, and it is added to the new one, or dropped when its window has no
// view yet.
void GtkFrontEnd::Place(pf::Control* control) {
  WindowView* now = Holding(control);
  WindowView* wanted = control->window() ? ViewOfWindow(control->window()) : nullptr;
  if (now && now == wanted) {
    now->Find(control)->Refresh();
    now->ScheduleFit();
    return;
  }
  if (now) now->RemoveTree(control);
  if (wanted) wanted->Add(control);  // its sub-controls are told after it
}

void GtkFrontEnd::ControlChanged(pf::Control* control, pf::ControlChange what) {
  using C = pf::ControlChange;
  // Creation and embedding can bring a control into a window or move it between windows, so they
  // go through Place rather than Update.
  if (what == C::kCreated || what == C::kEmbedding) {
    Place(control);
    return;
  }
  WindowView* holder = Holding(control);
  if (!holder) return;
  holder->Find(control)->Update(what);
  // What the texts' room depends on (a field's text is not one of them); hidden widgets have no
  // size to measure.
  const bool label = control->kind() == pf::ControlKind::kStaticText;
  if (what == C::kBounds || what == C::kTitle || what == C::kVisibility ||
      (label && (what == C::kText || what == C::kFontStyle))) {
    holder->ScheduleFit();
  }
}

void GtkFrontEnd::ControlDisposing(pf::Control* control) {
  if (WindowView* holder = Holding(control)) holder->RemoveTree(control);
}

// Dialogs go in front of the front window only while that window runs a modal loop; otherwise in
// front of main_window_, which may be null.
GtkWindow* GtkFrontEnd::FrontToplevel() const {
  if (pf::WindowRef front = pf::FrontWindow()) {
    if (front->in_modal_loop()) {
      if (WindowView* view = ViewOfWindow(front)) return view->toplevel();
    }
  }
  return main_window_;
}

void GtkFrontEnd::WindowChanged(pf::Window* window, pf::WindowChange what) {
  WindowView* view = ViewOfWindow(window);
  if (!view && what == pf::WindowChange::kShown) {
    // A window gets its GTK window when it is first shown: nib windows that only lend their
    // controls to a pane never need one.
    auto made = std::make_unique<WindowView>(window, *this);
    view = made.get();
    windows_[window] = std::move(made);
    if (window->root()) view->AddTree(window->root());
    // A new view has not seen any default-button notice, so it is told once here, before the
    // change that made it is passed on below.
    view->Changed(pf::WindowChange::kDefaultButton, nullptr);
  }
  if (view) {
    // Every change is passed with main_window_ as the GTK parent, which may be null.
    GtkWindow* parent = main_window_;
    view->Changed(what, parent);
  }
  // The listener hears of modal beginnings and ends only after the view has handled them.
  if (what == pf::WindowChange::kModalBegin && listener_.modal_began) listener_.modal_began(window);
  if (what == pf::WindowChange::kModalEnd && listener_.modal_ended) listener_.modal_ended(window);
}

void GtkFrontEnd::WindowDisposing(pf::Window* window) {
  // A window disposed of while its modal loop runs ends the loop without a modal-end notice.
  if (window->in_modal_loop() && listener_.modal_ended) listener_.modal_ended(window);
  // Erasing destroys the view and its widgets; a window that was never shown has nothing to erase.
  windows_.erase(window);
}

bool GtkFrontEnd::Stalled(int depth) { return WaitForWindowEvents(depth); }

// answer lives on this stack frame, and the handler is disconnected before returning, so later
// responses of the dialog never write to it. waiting_dialog_ is saved and restored, so a dialog
// waited for inside this wait is reported while it runs, and this one again afterwards.
int GtkFrontEnd::WaitForAnswer(GtkDialog* dialog) {
  struct Answer {
    bool given = false;
    int response = GTK_RESPONSE_NONE;
  } answer;
  auto on_response = +[](GtkDialog*, gint response, gpointer data) {
    auto* a = static_cast<Answer*>(data);
    a->given = true;
    a->response = response;
  };
  const gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(on_response), &answer);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_widget_show_all(GTK_WIDGET(dialog));
  gtk_window_present(GTK_WINDOW(dialog));
  GtkDialog* outer = waiting_dialog_;
  waiting_dialog_ = dialog;
  if (listener_.dialog_waiting) listener_.dialog_waiting(dialog);
  // The run loop waits through GLib: the dialog's events, the toolkit's timers and streams.
  pf::RunLoop::Main().Run([&answer] { return answer.given; });
  waiting_dialog_ = outer;
  g_signal_handler_disconnect(dialog, handler);
  if (listener_.dialog_answered) listener_.dialog_answered();
  return answer.response;
}

pf::DialogItemIndex GtkFrontEnd::RunAlert(const pf::AlertSpec& alert) {
  if (listener_.alert_shown) listener_.alert_shown(alert);
  GtkWidget* dialog = gtk_message_dialog_new(FrontToplevel(), GTK_DIALOG_MODAL, MessageType(alert.type),
                                             GTK_BUTTONS_NONE, "%s", alert.message.c_str());
  if (!alert.explanation.empty()) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", alert.explanation.c_str());
  }
  // The original toolkit's order, left to right: other, cancel, default.
  if (alert.other_text) gtk_dialog_add_button(GTK_DIALOG(dialog), alert.other_text->c_str(), pf::kAlertStdAlertOtherButton);
  if (alert.cancel_text) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), alert.cancel_text->c_str(), pf::kAlertStdAlertCancelButton);
  }
  // The default button is always added, labelled "OK" when no text was given. It is the default
  // response, so Enter chooses it.
  gtk_dialog_add_button(GTK_DIALOG(dialog), alert.default_text.value_or("OK").c_str(), pf::kAlertStdAlertOKButton);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), pf::kAlertStdAlertOKButton);
  gtk_window_set_title(GTK_WINDOW(dialog), "");
  const int response = WaitForAnswer(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Only responses in the range of the alert's button ids count as buttons; GTK's own negative
  // responses fall through to the line below.
  if (response >= pf::kAlertStdAlertOKButton && response <= pf::kAlertStdAlertOtherButton) {
    return static_cast<pf::DialogItemIndex>(response);
  }
  // Closed from the window manager: as Escape, the cancel button when there is one.
  return alert.cancel_text ? pf::kAlertStdAlertCancelButton : pf::kAlertStdAlertOKButton;
}

std::optional<pf::RGBColor> GtkFrontEnd::PickColor(const std::string& prompt, const pf::RGBColor& initial) {
  GtkWidget* dialog = gtk_color_chooser_dialog_new(prompt.c_str(), FrontToplevel());
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
  // Each 0..65535 component becomes a 0..1 double; alpha is fixed at opaque because the chooser
  // does not offer it.
  const GdkRGBA start{initial.red / 65535.0, initial.green / 65535.0, initial.blue / 65535.0, 1.0};
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
  const int response = WaitForAnswer(GTK_DIALOG(dialog));
  std::optional<pf::RGBColor> chosen;
  // Only OK yields a colour; cancelling or closing the chooser gives nullopt.
  if (response == GTK_RESPONSE_OK) {
    GdkRGBA rgba;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
    chosen = pf::RGBColor{ColourComponent(rgba.red), ColourComponent(rgba.green), ColourComponent(rgba.blue)};
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace vantorel::host::gtk
