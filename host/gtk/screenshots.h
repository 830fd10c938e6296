#pragma once
// print-dialog --screenshot DIR: pictures of the print dialog window as PNG files, one per loaded
// pane ("<family>-<Pane>.png"), one of the summary ("<family>-Summary.png"), and one of every
// dialog a pane opens ("<family>-<Pane>-<dialog>.png", alerts "<family>-<Pane>-alert-<n>.png").
// To find the dialogs, each pane's enabled push buttons are clicked, again after each check box
// is turned on, each radio choice made and each popup item chosen (the first few), since a
// dialog's button is often dimmed until such a choice; each dialog is pictured and cancelled.
// The summary is pictured first, as the dialog opened; the panes' state afterwards is whatever
// the clicks left: no settings are written, and print-dialog keeps the preferences of such a
// run in a folder of its own (host/print_dialog.h). Each picture waits until GTK has drawn the
// window with nothing left pending.
#include <gtk/gtk.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "host/gtk/gtk_front_end.h"
#include "host/gtk/gtk_print_dialog.h"
#include "host/script_events.h"

namespace vantorel::host::gtk {

// A PNG picture of the window as the screen shows it once GTK has drawn it with nothing left
// pending (a window not on the screen is drawn afresh instead); false with *error when it
// cannot be written.
bool SaveWindowPicture(GtkWidget* toplevel, const std::filesystem::path& file, std::string* error);

class ScreenshotTaker {
 public:
  ScreenshotTaker(GtkPrintDialog& dialog, GtkFrontEnd& front_end, PaneHost& host, ScriptEvents& events,
                  std::string family, std::filesystem::path folder);
  ~ScreenshotTaker();
  ScreenshotTaker(const ScreenshotTaker&) = delete;
  ScreenshotTaker& operator=(const ScreenshotTaker&) = delete;

  // Every picture; false with *error when the folder or a file cannot be written.
  bool Take(std::string* error);

 private:
  void Picture(GtkWidget* toplevel, const std::string& name);
  void ExploreShownPane();
  void ClickButtons(pf::ControlRef area);
  bool Act(pf::ControlRef control, const std::function<void(GtkWidget*)>& gesture);
  void DialogWaiting(GtkDialog* dialog);
  void ModalBegan(pf::WindowRef window);
  pf::ControlRef ShownArea() const;

  GtkPrintDialog& dialog_;
  GtkFrontEnd& front_end_;
  PaneHost& host_;
  ScriptEvents& events_;
  std::string family_;
  std::filesystem::path folder_;
  std::string pane_;  // the pane being pictured
  std::set<std::pair<std::string, std::int32_t>> clicked_;  // (pane, button id)
  std::set<std::string> pictured_;
  int alerts_ = 0;
  std::string error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantorel::host::gtk
