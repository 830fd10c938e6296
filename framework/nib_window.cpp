/*
 * Loads a window from a nib in a bundle and runs it as an app-modal dialog. ModalDialogWindow
 * wraps a NibWindow with its event handlers; Create first disposes any earlier window and
 * handlers, and Run blocks until EndModalLoop ends the loop.
 */
#include "framework/nib_window.h"

namespace vantorel {

pf::OSStatus NibWindow::Create(const pf::Bundle* bundle, const std::string& nib_name,
                               const std::string& window_name) {
  Dispose();
  pf::IBNibRef nib;
  pf::OSStatus status = pf::CreateNibReferenceWithCFBundle(bundle, nib_name, &nib);
  if (status != pf::noErr) return status;
  status = pf::CreateWindowFromNib(nib, window_name, &window_);
  // The nib reference is released whether or not the window could be made.
  pf::DisposeNibReference(nib);
  return status;
}

void NibWindow::Dispose() {
  if (window_) pf::DisposeWindow(window_);
  window_ = nullptr;
}

pf::OSStatus ModalDialogWindow::Create(const pf::Bundle* bundle, const std::string& nib_name,
                                       const std::string& window_name) {
  Dispose();
  return window_.Create(bundle, nib_name, window_name);
}

void ModalDialogWindow::Dispose() {
  handlers_.RemoveAll();
  window_.Dispose();
}

bool ModalDialogWindow::InFront() const { return exists() && pf::FrontWindow() == window(); }

void ModalDialogWindow::ShowExchangeRunning(pf::ControlRef update_button, pf::ControlRef progress, bool running) {
  EnableControl(update_button, !running);
  if (running)
    pf::ShowControl(progress);
  else
    pf::HideControl(progress);
}

void ModalDialogWindow::Run() {
  pf::WindowRef dialog = window();
  if (!dialog) return;
  // Taken before the dialog is shown, so it is the window the dialog gets centred on.
  pf::WindowRef print_dialog = pf::FrontWindow();
  pf::RepositionWindow(dialog, print_dialog,
                       print_dialog ? pf::kWindowCenterOnParentWindow : pf::kWindowCenterOnMainScreen);
  pf::ShowWindow(dialog);
  pf::RunAppModalLoopForWindow(dialog);
  // The window may have been disposed while the loop ran, so it is only hidden when still valid.
  if (pf::IsValidWindowHandle(dialog)) pf::HideWindow(dialog);
}

void ModalDialogWindow::EndModalLoop() {
  if (window()) pf::QuitAppModalLoopForWindow(window());
}

}  // namespace vantorel
