#pragma once
// What a pane holds for a settings dialog that asks the device something: the dialog while it is
// open, the pane's life token, and the exchange with the device, declared in the order they
// must go. The exchange goes first, so that a running one ends before anything it reports to;
// the token next, so that a dialog whose loop is still running sees the pane gone; the dialog
// last, after its loop has been ended. A pane context derives from it, so the three read as its
// own members (`dialog`, `life`, `soap`); run the dialog with RunPaneDialog(dialog, life, ...)
// (framework/nib_window.h). As a base it goes after the context's own members, which is safe
// because none of the three reaches into the pane as it goes: the exchange ends without its
// completion, the dialog only removes its handlers and disposes of its window.
#include <memory>

#include "framework/life_token.h"

namespace vantorel {

template <class Dialog, class Exchange>
struct SettingsDialogHolder {
  SettingsDialogHolder() = default;
  // A dialog still running its loop is ended first; its handlers go with it.
  ~SettingsDialogHolder() {
    if (dialog) dialog->EndModalLoopNow();
  }
  SettingsDialogHolder(const SettingsDialogHolder&) = delete;
  SettingsDialogHolder& operator=(const SettingsDialogHolder&) = delete;

  std::unique_ptr<Dialog> dialog;  // while the dialog is open
  LifeToken life;                  // lets a running dialog see the pane go
  std::unique_ptr<Exchange> soap;  // the exchange the dialog starts
};

}  // namespace vantorel
