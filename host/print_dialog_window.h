#pragma once
// The print dialog window of a scripted run: one parent user pane per pane, of which at most one
// is shown, and the dialog's Print (default) and Cancel buttons. The window owns every control
// the panes move into their user panes and disposes of them with itself.
#include <map>
#include <string>

#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

// ControlIDs of the dialog's own controls.
inline constexpr pf::OSType kPrintDialogSignature = pf::FourCC("prdg");
inline constexpr std::int32_t kPrintButtonID = 1;
inline constexpr std::int32_t kCancelButtonID = 2;
inline constexpr std::int32_t kFirstPaneAreaID = 100;  // user panes: 100, 101, ... in load order
// The line saying why a pane cannot serve the printer, in its user pane: the user pane's
// number plus this.
inline constexpr std::int32_t kUnavailableReasonOffset = 100;

class PrintDialogWindow {
 public:
  PrintDialogWindow();  // the window is shown at once, with no pane area in it
  ~PrintDialogWindow();
  PrintDialogWindow(const PrintDialogWindow&) = delete;
  PrintDialogWindow& operator=(const PrintDialogWindow&) = delete;

  pf::WindowRef window() const { return window_; }
  pf::ControlRef print_button() const;  // the window's default button

  // A new hidden user pane for `pane`, `height` tall; nullptr when it cannot be made.
  pf::ControlRef AddPaneArea(const std::string& pane, std::uint32_t height);
  // Disposes of the pane's user pane and everything in it (a pane left out of the dialog).
  void RemovePaneArea(const std::string& pane);
  // The user pane of a pane that cannot serve the printer (made when there is none) emptied of
  // what its Initialize may have left there, holding one line of text that says so. false when
  // it cannot be made.
  bool ShowUnavailablePane(const std::string& pane, std::uint32_t height, const std::string& text);
  bool HasPaneArea(const std::string& pane) const { return areas_.count(pane) != 0; }
  // The same for every pane (another printer's panes come next).
  void RemovePaneAreas();
  void ShowPaneArea(const std::string& pane, bool shown);

 private:
  pf::WindowRef window_ = nullptr;
  std::map<std::string, pf::ControlRef> areas_;
  std::int32_t next_area_id_ = kFirstPaneAreaID;
};

}  // namespace vantorel::host
