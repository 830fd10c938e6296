#pragma once
// The toolkit's front end on GTK 3: every model window that is shown gets a GTK window
// (WindowView) whose widgets follow the model's change notices at once; application-modal loops
// show their window as a GTK modal window while the nested run loop waits through GLib; standard
// alerts are GTK message dialogs with the alert's text and buttons, and the colour picker is the
// GTK colour chooser, both waited for on the run loop so timers and network streams go on.
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>

#include "host/gtk/window_view.h"
#include "platform/toolkit/front_end.h"

namespace vantorel::host::gtk {

class GtkFrontEnd : public pf::FrontEnd, public ViewHost {
 public:
  // Who else wants to know (the print dialog's events, a GUI script that answers dialogs).
  struct Listener {
    std::function<void(const pf::AlertSpec&)> alert_shown;
    // An alert or the colour chooser is shown and waits for its answer.
    std::function<void(GtkDialog*)> dialog_waiting;
    std::function<void()> dialog_answered;
    std::function<void(pf::WindowRef)> modal_began;
    std::function<void(pf::WindowRef)> modal_ended;
  };

  GtkFrontEnd() = default;
  ~GtkFrontEnd() override;
  GtkFrontEnd(const GtkFrontEnd&) = delete;
  GtkFrontEnd& operator=(const GtkFrontEnd&) = delete;

  void set_listener(Listener listener) { listener_ = std::move(listener); }
  // The window alerts and modal windows are put in front of when no modal window is open.
  void set_main_window(GtkWindow* window) { main_window_ = window; }

  WindowView* ViewOfWindow(const pf::Window* window) const;
  ControlView* ViewOf(const pf::Control* control) override;
  void AfterInput(pf::Control* control, pf::OSStatus status) override;
  // The status of the last gesture a view sent to the model.
  pf::OSStatus last_input_status() const { return last_input_status_; }
  void ForgetInputStatus() { last_input_status_ = pf::noErr; }
  // The alert or colour chooser waiting for an answer, or nullptr.
  GtkDialog* waiting_dialog() const { return waiting_dialog_; }

  pf::DialogItemIndex RunAlert(const pf::AlertSpec& alert) override;
  std::optional<pf::RGBColor> PickColor(const std::string& prompt, const pf::RGBColor& initial) override;
  void ControlChanged(pf::Control* control, pf::ControlChange what) override;
  void ControlDisposing(pf::Control* control) override;
  void WindowChanged(pf::Window* window, pf::WindowChange what) override;
  void WindowDisposing(pf::Window* window) override;
  bool Stalled(int depth) override;

 private:
  WindowView* Holding(const pf::Control* control) const;  // the view that shows it now
  void Place(pf::Control* control);
  GtkWindow* FrontToplevel() const;
  int WaitForAnswer(GtkDialog* dialog);

  Listener listener_;
  GtkWindow* main_window_ = nullptr;
  std::map<const pf::Window*, std::unique_ptr<WindowView>> windows_;
  pf::OSStatus last_input_status_ = pf::noErr;
  GtkDialog* waiting_dialog_ = nullptr;
};

}  // namespace vantorel::host::gtk
