#pragma once
// Windows made from a pane bundle's nib.
//
//   NibWindow       a window disposed of when it goes out of scope. A pane builds its controls
//                   in it, moves them into the print dialog's user pane, and lets the window go.
//   EmbedNibControls, OpenPaneWindow
//                   a pane's window opened from its nib with its control table: the controls
//                   moved into the user pane, then (OpenPaneWindow) their handlers and titles
//   ModalDialogWindow
//                   the window part of every pane dialog: made, run modally, disposed of; shows
//                   an exchange with the device running (ShowExchangeRunning)
//   PaneDialog      a pane's modal dialog: its window, the handlers installed on it, and the
//                   values it started from. Accept keeps what the user changed, Cancel brings the
//                   values back; both end what goes with the dialog (its exchange) and the modal
//                   loop. Its owner (the pane's context) disposes of it by destroying it, so no
//                   handler outlives the data it was given. OpenFromNib makes its window;
//                   CancelDialog is its Cancel in a command table.
//   RunPaneDialog   creates, runs and lets go of a pane's dialog, minding that the pane may go
//                   while the dialog's loop runs
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "framework/control_table.h"
#include "framework/life_token.h"
#include "framework/pane_event_handlers.h"
#include "platform/bundle/bundle.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

class NibWindow {
 public:
  NibWindow() = default;
  ~NibWindow() { Dispose(); }
  NibWindow(const NibWindow&) = delete;
  NibWindow& operator=(const NibWindow&) = delete;

  // Opens the bundle's nib `nib_name` and creates its window `window_name` (disposing of an
  // earlier one); the nib reference is released at once. The toolkit's status.
  pf::OSStatus Create(const pf::Bundle* bundle, const std::string& nib_name, const std::string& window_name);
  void Dispose();
  pf::WindowRef get() const { return window_; }

 private:
  pf::WindowRef window_ = nullptr;
};

// The controls of `table` moved from the window `window_name` of the bundle's nib `nib_name`
// into the print dialog's user pane `parent`, and the nib window let go. The status of the
// first step that failed.
template <class Controls>
pf::OSStatus EmbedNibControls(const pf::Bundle* bundle, const char* nib_name, const char* window_name,
                              const ControlTable<Controls>& table, Controls& controls, pf::ControlRef parent,
                              std::uint32_t variant = kEveryVariant) {
  NibWindow window;
  SetupSteps steps;
  steps([&] { return window.Create(bundle, nib_name, window_name); });
  steps([&] { return table.Embed(controls, window.get(), parent, variant); });
  return steps.status();
}

// EmbedNibControls, then the table's handlers installed with `user_data` and its titles
// localised: the whole of a pane window whose handlers may run as soon as it is there.
template <class Controls>
pf::OSStatus OpenPaneWindow(const pf::Bundle* bundle, const char* nib_name, const char* window_name,
                            const ControlTable<Controls>& table, Controls& controls, pf::ControlRef parent,
                            PaneEventHandlers& handlers, void* user_data) {
  SetupSteps steps;
  steps([&] { return EmbedNibControls(bundle, nib_name, window_name, table, controls, parent); });
  steps([&] { return table.InstallHandlers(controls, handlers, user_data); });
  if (steps.ok()) table.LocaliseTitles(controls, bundle);
  return steps.status();
}

// The window part of every pane dialog.
class ModalDialogWindow {
 public:
  // A new window from the nib; an earlier one is disposed of first.
  pf::OSStatus Create(const pf::Bundle* bundle, const std::string& nib_name, const std::string& window_name);
  // Handlers removed, window disposed of.
  void Dispose();

  pf::WindowRef window() const { return window_.get(); }
  bool exists() const { return window_.get() != nullptr; }
  // Whether the dialog is the front window (an exchange's completion acts only then).
  bool InFront() const;
  // A dialog that asks the device something shows the exchange running: its update button
  // dimmed and its progress indicator turning, until the exchange ends.
  static void ShowExchangeRunning(pf::ControlRef update_button, pf::ControlRef progress, bool running);
  PaneEventHandlers& handlers() { return handlers_; }

  // Centred on the window in front (the print dialog), shown, run modally until Accept or
  // Cancel ends the loop, then hidden.
  void Run();
  // The owner is going while the dialog runs: its loop ends now.
  void EndModalLoopNow() { EndModalLoop(); }

 protected:
  void EndModalLoop();

 private:
  NibWindow window_;
  PaneEventHandlers handlers_;  // declared after the window: removed before it goes
};

template <class Values>
class PaneDialog : public ModalDialogWindow {
 public:
  // The values the dialog edits, remembered as they are now.
  void StartFrom(Values& values) {
    values_ = &values;
    saved_ = values;
  }
  const Values& saved() const { return saved_; }
  // What ends with the dialog when OK or Cancel closes it, such as its exchange with the device.
  void EndsWith(std::function<void()> end) { end_ = std::move(end); }

  // Ends what goes with the dialog, keeps what the user changed and ends the modal loop.
  void Accept() {
    if (end_) end_();
    if (values_) saved_ = *values_;
    EndModalLoop();
  }
  // Ends what goes with the dialog, brings back the values it started from and ends the loop.
  void Cancel() {
    if (end_) end_();
    if (values_) *values_ = saved_;
    EndModalLoop();
  }

  // The dialog's window `window_name` from the bundle's nib `nib_name`: its controls found by
  // their table with their handlers, and `on_command` installed on the window for
  // `window_events`, all with `user_data`; then the window's title localised (the nib's title as
  // key, or `title_key`) and the table's titles. On a failure the window goes again; the status
  // of the first step that failed.
  template <class Controls>
  pf::OSStatus OpenFromNib(const pf::Bundle* bundle, const char* nib_name, const char* window_name,
                           const ControlTable<Controls>& table, Controls& controls, pf::EventHandlerUPP on_command,
                           std::span<const pf::EventTypeSpec> window_events, void* user_data,
                           std::uint32_t variant = kEveryVariant, const char* title_key = nullptr) {
    SetupSteps steps;
    steps([&] { return ModalDialogWindow::Create(bundle, nib_name, window_name); });
    steps([&] { return table.Find(controls, window(), variant); });
    steps([&] { return table.InstallHandlers(controls, handlers(), user_data, variant); });
    steps([&] { return handlers().Install(pf::GetWindowEventTarget(window()), on_command, window_events, user_data); });
    if (!steps.ok()) {
      ModalDialogWindow::Dispose();
      return steps.status();
    }
    if (title_key)
      MySetWindowTitle(window(), bundle, title_key);
    else
      MySetWindowTitle2(window(), bundle);
    table.LocaliseTitles(controls, bundle, variant);
    return pf::noErr;
  }

 private:
  Values* values_ = nullptr;
  Values saved_{};
  std::function<void()> end_;
};

// The Cancel of a dialog's command table (framework/pane_event_handlers.h): the dialog's Cancel.
template <class Dialog>
bool CancelDialog(Dialog& dialog) {
  dialog.Cancel();
  return true;
}

// Creates the dialog `slot` holds (its Create() gives 0 or the failing step's status), runs it
// until its loop ends, calls `after` and lets the dialog go; the status of Create(). When the
// owner of `life` went while the dialog ran, nothing of it is touched: neither `after` nor the
// slot. A dialog that cannot be created is let go at once.
template <class Dialog, class After>
pf::OSStatus RunPaneDialog(std::unique_ptr<Dialog>& slot, const LifeToken& life, After&& after) {
  const pf::OSStatus status = slot->Create();
  if (status == pf::noErr) {
    const LifeWatch owner = life.Watch();
    slot->Run();
    if (!owner.alive()) return status;
  }
  after();
  slot.reset();
  return status;
}

template <class Dialog>
pf::OSStatus RunPaneDialog(std::unique_ptr<Dialog>& slot, const LifeToken& life) {
  return RunPaneDialog(slot, life, [] {});
}

}  // namespace vantorel
