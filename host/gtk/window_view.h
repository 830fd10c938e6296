#pragma once
// One window of the toolkit's model as a GTK window: a header box (empty unless the print dialog
// puts its printer and pane chooser there) above a GtkFixed the size of the window's content, in
// which every control's widgets sit at the control's window coordinates. What panes draw in their
// controls (draw handlers' filled rectangles) is painted on the GtkFixed under the widgets.
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>

#include "host/gtk/control_view.h"

namespace vantorel::host::gtk {

class WindowView {
 public:
  WindowView(pf::Window* window, ViewHost& host);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  pf::Window* window() const { return window_; }
  GtkWindow* toplevel() const { return GTK_WINDOW(toplevel_); }
  GtkBox* header() const { return GTK_BOX(header_); }
  GtkFixed* fixed() const { return GTK_FIXED(fixed_); }

  // Views for one control, or for a control and everything inside it (embedders first).
  void Add(pf::Control* control);
  void AddTree(pf::Control* control);
  void RemoveTree(const pf::Control* control);
  ControlView* Find(const pf::Control* control) const;

  void Changed(pf::WindowChange what, GtkWindow* parent);
  // After controls came, moved, showed or changed their texts: the texts get their room
  // (ControlView::Arrange) and picture buttons their names, once the model's changes of this
  // turn are done.
  void ScheduleFit();
  // What the window's close box does; by default it is the toolkit's close box gesture.
  void set_close_request(std::function<void()> request) { close_request_ = std::move(request); }

 private:
  void ShowBounds();
  void ShowFocus();
  void ShowDefaultButton();
  void FitAll();
  static gboolean OnFit(gpointer self);
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnUnhandledKey(GtkWidget* widget, GdkEventKey* event, gpointer self);

  pf::Window* window_;
  ViewHost& host_;
  GtkWidget* toplevel_;
  GtkWidget* header_;
  GtkWidget* fixed_;
  std::map<const pf::Control*, std::unique_ptr<ControlView>> views_;
  std::function<void()> close_request_;
  GtkWidget* default_widget_ = nullptr;  // weak: cleared when the widget goes
  guint fit_source_ = 0;
  int extra_width_ = 0;  // what the texts need beyond the window's bounds
};

// The look of dialog windows laid out for the original toolkit's small controls: compact
// buttons, fields and menus at the nib sizes. Installed once per screen.
void InstallCompactStyle();

}  // namespace vantorel::host::gtk
