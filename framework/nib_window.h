#pragma once
// Windows made from a pane bundle's nib.
//
//   NibWindow     a window disposed of when it goes out of scope. A pane builds its controls
//                 in it, moves them into the print dialog's user pane, and lets the window go.
//   PaneDialog    a pane's modal dialog: its window, the handlers installed on it, and the
//                 values it started from. Accept keeps what the user changed, Cancel brings the
//                 values back; both end the modal loop. Its owner (the pane's context) disposes
//                 of it by destroying it, so no handler outlives the data it was given.
#include <string>
#include <utility>

#include "framework/control_table.h"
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
  PaneEventHandlers& handlers() { return handlers_; }

  // Centred on the window in front (the print dialog), shown, run modally until Accept or
  // Cancel ends the loop, then hidden.
  void Run();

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

  // Keeps what the user changed and ends the modal loop.
  void Accept() {
    if (values_) saved_ = *values_;
    EndModalLoop();
  }
  // Brings back the values the dialog started from and ends the modal loop.
  void Cancel() {
    if (values_) *values_ = saved_;
    EndModalLoop();
  }

  // Finds the dialog's controls by their table, and installs their handlers with `user_data`.
  template <class Controls>
  pf::OSStatus FindControls(const ControlTable<Controls>& table, Controls& controls, void* user_data,
                            std::uint32_t variant = kEveryVariant) {
    SetupSteps steps;
    steps([&] { return table.Find(controls, window(), variant); });
    steps([&] { return table.InstallHandlers(controls, handlers(), user_data, variant); });
    return steps.status();
  }

 private:
  Values* values_ = nullptr;
  Values saved_{};
};

}  // namespace vantorel
