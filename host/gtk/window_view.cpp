#include "host/gtk/window_view.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vantorel::host::gtk {
namespace {

constexpr char kStyleClass[] = "vantorel-window";

// The nib layouts give text fields and buttons about 20 pixels of height.
constexpr char kCompactCss[] = R"css(
.vantorel-window { font-size: 12px; }
.vantorel-window button { min-height: 0; min-width: 0; padding: 0 6px; }
.vantorel-window button.toggle, .vantorel-window button.image-button { padding: 0; }
.vantorel-window entry { min-height: 0; padding: 0 4px; }
.vantorel-window combobox button { padding: 0 4px; }
.vantorel-window checkbutton, .vantorel-window radiobutton { min-height: 0; padding: 0; }
.vantorel-window check, .vantorel-window radio { min-width: 12px; min-height: 12px; margin: 0 4px 0 0; }
.vantorel-window frame > border { border-radius: 4px; }
.vantorel-window frame > label, .vantorel-window frame > checkbutton { margin: 0 4px 0 6px; }
.vantorel-window scale { min-height: 0; padding: 0 6px; }
.vantorel-window progressbar trough, .vantorel-window progressbar progress { min-height: 8px; }
)css";

void PaintDrawing(cairo_t* cr, const pf::Control* control) {
  if (!control->visible()) return;
  const pf::Rect& b = control->bounds();
  for (const pf::FillRectOp& op : control->drawing()) {
    // What a draw handler fills stays inside its control, as on the original toolkit.
    const int left = std::max(op.rect.left, b.left);
    const int top = std::max(op.rect.top, b.top);
    const int right = std::min(op.rect.right, b.right);
    const int bottom = std::min(op.rect.bottom, b.bottom);
    if (right <= left || bottom <= top) continue;
    cairo_set_source_rgba(cr, op.red, op.green, op.blue, op.alpha);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
  }
  for (const auto& child : control->children()) PaintDrawing(cr, child.get());
}

// Between a widened text and what stands to its right, and inside a frame's border.
constexpr int kTextGap = 6;
constexpr int kFrameInset = 8;
// How far below a picture button a frame may start and still be what the button is about.
constexpr int kFrameBelowReach = 12;

bool HasWidget(pf::ControlKind kind) {
  using K = pf::ControlKind;
  return kind != K::kRootPane && kind != K::kUserPane && kind != K::kRadioGroup;
}

bool IsFrame(pf::ControlKind kind) {
  using K = pf::ControlKind;
  return kind == K::kGroupBox || kind == K::kCheckBoxGroup || kind == K::kTab;
}

bool Encloses(const pf::Control* outer, const pf::Control* inner) {
  for (const pf::Control* c = inner; c; c = c->parent()) {
    if (c == outer) return true;
  }
  return false;
}

bool RowsMeet(const pf::Rect& a, const pf::Rect& b) { return a.top < b.bottom && b.top < a.bottom; }

// The part of the window a control belongs to, where its neighbours are: the user pane under the
// root that holds it (a pane's area in the print dialog: other panes' controls lie in the same
// place), else the whole window.
const pf::Control* AreaOf(const pf::Control* control) {
  const pf::Control* area = control;
  while (area->parent() && area->parent()->parent()) area = area->parent();
  if (area->kind() == pf::ControlKind::kUserPane || !area->parent()) return area;
  return area->parent();
}

void CollectWithWidgets(const pf::Control* control, std::vector<const pf::Control*>* out) {
  if (HasWidget(control->kind())) out->push_back(control);
  for (const auto& child : control->children()) CollectWithWidgets(child.get(), out);
}

// How far right a control's text may reach: its frames' inner edge, the window's content, and
// the nearest control to its right on its row.
int RightLimit(const pf::Control* control, const std::vector<const pf::Control*>& neighbours, int content_right) {
  int limit = content_right - kTextGap;
  for (const pf::Control* p = control->parent(); p; p = p->parent()) {
    if (IsFrame(p->kind())) limit = std::min(limit, p->bounds().right - kFrameInset);
  }
  const pf::Rect& b = control->bounds();
  for (const pf::Control* other : neighbours) {
    if (other == control || Encloses(other, control) || Encloses(control, other)) continue;
    const pf::Rect& o = other->bounds();
    if (o.left > b.left && RowsMeet(o, b)) limit = std::min(limit, o.left - kTextGap);
  }
  return limit;
}

// What a picture button (a padlock) is about: the text left of it on its row (the field's
// label), else the frame that starts just below it and spans it.
std::string PictureName(const pf::Control* button, const std::vector<const pf::Control*>& neighbours) {
  const pf::Rect& b = button->bounds();
  const pf::Control* label = nullptr;
  const pf::Control* frame = nullptr;
  for (const pf::Control* other : neighbours) {
    const pf::Rect& o = other->bounds();
    const bool texted = other->kind() == pf::ControlKind::kStaticText || other->kind() == pf::ControlKind::kRadioButton ||
                        other->kind() == pf::ControlKind::kCheckBox;
    if (texted && o.right <= b.left && RowsMeet(o, b) && (!label || o.left > label->bounds().left)) label = other;
    if (IsFrame(other->kind()) && o.top >= b.bottom && o.top - b.bottom <= kFrameBelowReach && o.left <= b.left &&
        o.right >= b.right) {
      frame = other;
    }
  }
  std::string name = label ? (label->kind() == pf::ControlKind::kStaticText ? label->text() : label->title())
                           : frame ? frame->title() : std::string();
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

}  // namespace

void InstallCompactStyle() {
  static bool installed = false;
  GdkScreen* screen = gdk_screen_get_default();
  if (installed || !screen) return;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  installed = true;
}

WindowView::WindowView(pf::Window* window, ViewHost& host) : window_(window), host_(host) {
  InstallCompactStyle();
  toplevel_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // A dialog to the window manager; it can be made larger, and the controls keep their places
  // (the content's size is the window's least size).
  gtk_window_set_type_hint(GTK_WINDOW(toplevel_), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_resizable(GTK_WINDOW(toplevel_), TRUE);
  gtk_window_set_title(GTK_WINDOW(toplevel_), window_->title().c_str());
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  header_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  fixed_ = gtk_fixed_new();
  gtk_style_context_add_class(gtk_widget_get_style_context(fixed_), kStyleClass);
  gtk_box_pack_start(GTK_BOX(column), header_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), fixed_, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(toplevel_), column);
  gtk_widget_show(column);
  gtk_widget_show(fixed_);
  g_signal_connect(fixed_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(toplevel_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
  g_signal_connect_after(toplevel_, "key-press-event", G_CALLBACK(OnUnhandledKey), this);
  ShowBounds();
}

WindowView::~WindowView() {
  if (fit_source_) g_source_remove(fit_source_);
  if (default_widget_) {
    g_object_remove_weak_pointer(G_OBJECT(default_widget_), reinterpret_cast<gpointer*>(&default_widget_));
  }
  views_.clear();
  gtk_widget_destroy(toplevel_);
}

void WindowView::Add(pf::Control* control) {
  if (views_.count(control)) return;
  views_[control] = std::make_unique<ControlView>(control, fixed(), host_);
  ScheduleFit();
}

void WindowView::ScheduleFit() {
  // Before GTK lays the window out for its next frame.
  if (!fit_source_) fit_source_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, OnFit, this, nullptr);
}

gboolean WindowView::OnFit(gpointer data) {
  auto* self = static_cast<WindowView*>(data);
  self->fit_source_ = 0;
  self->FitAll();
  return G_SOURCE_REMOVE;
}

void WindowView::FitAll() {
  const pf::Control* root = window_->root();
  if (!root) return;
  const int content_right = std::max(1, window_->bounds().right - window_->bounds().left);
  std::map<const pf::Control*, std::vector<const pf::Control*>> areas;
  for (const auto& [control, view] : views_) {
    const pf::Control* area = AreaOf(control);
    auto found = areas.find(area);
    if (found == areas.end()) CollectWithWidgets(area, &areas[area]);
    const std::vector<const pf::Control*>& neighbours = areas[area];
    view->FitText(RightLimit(control, neighbours, content_right));
    if (control->kind() == pf::ControlKind::kBevelButton) view->NamePicture(PictureName(control, neighbours));
  }
}

void WindowView::AddTree(pf::Control* control) {
  Add(control);
  for (const auto& child : control->children()) AddTree(child.get());
}

void WindowView::RemoveTree(const pf::Control* control) {
  for (const auto& child : control->children()) RemoveTree(child.get());
  views_.erase(control);
}

ControlView* WindowView::Find(const pf::Control* control) const {
  const auto it = views_.find(control);
  return it == views_.end() ? nullptr : it->second.get();
}

void WindowView::Changed(pf::WindowChange what, GtkWindow* parent) {
  using W = pf::WindowChange;
  GtkWindow* top = toplevel();
  switch (what) {
    case W::kCreated:
      return;
    case W::kShown:
      gtk_widget_show(toplevel_);
      gtk_window_present(top);
      return;
    case W::kHidden:
      gtk_widget_hide(toplevel_);
      return;
    case W::kTitle:
      gtk_window_set_title(top, window_->title().c_str());
      return;
    case W::kBounds:
      ShowBounds();
      return;
    case W::kFocus:
      ShowFocus();
      return;
    case W::kDefaultButton:
      ShowDefaultButton();
      return;
    case W::kModalBegin:
      if (parent && parent != top) gtk_window_set_transient_for(top, parent);
      gtk_window_set_modal(top, TRUE);
      gtk_window_present(top);
      return;
    case W::kModalEnd:
      gtk_window_set_modal(top, FALSE);
      return;
  }
}

void WindowView::ShowBounds() {
  const pf::Rect& b = window_->bounds();
  gtk_widget_set_size_request(fixed_, std::max(1, b.right - b.left), std::max(1, b.bottom - b.top));
  gtk_window_move(toplevel(), b.left, b.top);
}

void WindowView::ShowFocus() {
  ControlView* view = window_->focus() ? Find(window_->focus()) : nullptr;
  if (!view || !view->input_widget()) return;
  ShowingModel showing;
  if (GTK_IS_ENTRY(view->input_widget())) {
    gtk_entry_grab_focus_without_selecting(GTK_ENTRY(view->input_widget()));
  } else {
    gtk_widget_grab_focus(view->input_widget());
  }
}

void WindowView::ShowDefaultButton() {
  if (default_widget_) {
    gtk_style_context_remove_class(gtk_widget_get_style_context(default_widget_), GTK_STYLE_CLASS_SUGGESTED_ACTION);
    g_object_remove_weak_pointer(G_OBJECT(default_widget_), reinterpret_cast<gpointer*>(&default_widget_));
    default_widget_ = nullptr;
  }
  ControlView* view = window_->default_button() ? Find(window_->default_button()) : nullptr;
  if (!view || !view->widget()) {
    gtk_window_set_default(toplevel(), nullptr);
    return;
  }
  // Return presses it, and it looks like the button that goes on.
  default_widget_ = view->widget();
  g_object_add_weak_pointer(G_OBJECT(default_widget_), reinterpret_cast<gpointer*>(&default_widget_));
  gtk_widget_set_can_default(default_widget_, TRUE);
  gtk_window_set_default(toplevel(), default_widget_);
  gtk_style_context_add_class(gtk_widget_get_style_context(default_widget_), GTK_STYLE_CLASS_SUGGESTED_ACTION);
}

gboolean WindowView::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* self = static_cast<WindowView*>(data);
  if (self->window_->root()) PaintDrawing(cr, self->window_->root());
  return FALSE;  // the widgets are drawn on top
}

gboolean WindowView::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<WindowView*>(data);
  if (self->close_request_) {
    self->close_request_();
  } else {
    pf::CloseWindowFromUser(self->window_);
  }
  return TRUE;  // the model decides whether the window goes
}

gboolean WindowView::OnUnhandledKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  // Keys no widget took: Escape presses the window's cancel button, as in the original toolkit
  // (Return already presses the default button through GTK's own binding).
  if (ShowingModel::active() || event->keyval != GDK_KEY_Escape) return FALSE;
  auto* self = static_cast<WindowView*>(data);
  pf::TypeKeyInWindow(self->window_, '\x1b');
  return TRUE;
}

}  // namespace vantorel::host::gtk
