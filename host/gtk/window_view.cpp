#include "host/gtk/window_view.h"

#include <algorithm>
#include <functional>
#include <set>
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

// The controls with widgets of an area, without the areas of its own (the panes' user panes
// under the root when the area is the whole window).
void CollectWithWidgets(const pf::Control* control, std::vector<const pf::Control*>* out) {
  if (HasWidget(control->kind())) out->push_back(control);
  for (const auto& child : control->children()) {
    if (AreaOf(child.get()) == child.get() && child->parent() && !child->parent()->parent()) continue;
    CollectWithWidgets(child.get(), out);
  }
}

// The nearest frame a control lies in, or its area.
const pf::Control* ContainerOf(const pf::Control* control, const pf::Control* area) {
  for (const pf::Control* p = control->parent(); p && p != area; p = p->parent()) {
    if (IsFrame(p->kind())) return p;
  }
  return area;
}

// Room for the texts of one area at the window's font. A text wider than its bounds takes the
// free room to its right; when the next control on its row (or its frame's edge) is too close,
// everything in its frame from that control's left edge on moves right by what is missing (a
// column of fields moves as one and stays aligned), and the frame widens by as much, which moves
// what lies right of the frame in turn. Works on the controls' bounds; the views are moved.
class Arranger {
 public:
  Arranger(const pf::Control* area, int content_right, const std::function<int(const pf::Control*)>& need)
      : area_(area), content_right_(content_right) {
    std::vector<const pf::Control*> all;
    CollectWithWidgets(area, &all);
    for (const pf::Control* control : all) {
      if (control == area) continue;
      members_[ContainerOf(control, area)].push_back(control);
      need_[control] = need(control);
    }
    widen_[area] = Process(area);
    Apply(area, 0);
  }
  int shift(const pf::Control* c) const { return Find(shift_, c); }
  int widen(const pf::Control* c) const { return Find(widen_, c); }
  int room(const pf::Control* c) const { return Find(room_, c); }

 private:
  static int Find(const std::map<const pf::Control*, int>& in, const pf::Control* c) {
    const auto it = in.find(c);
    return it == in.end() ? 0 : it->second;
  }
  // The next control right of `control` on its row in the same frame; nullptr when none.
  const pf::Control* NextOnRow(const pf::Control* control, const std::vector<const pf::Control*>& members) const {
    const pf::Rect& b = control->bounds();
    const pf::Control* next = nullptr;
    for (const pf::Control* other : members) {
      const pf::Rect& o = other->bounds();
      if (other == control || o.left <= b.left || !RowsMeet(o, b)) continue;
      if (!next || o.left < next->bounds().left) next = other;
    }
    return next;
  }
  int InnerRight(const pf::Control* container) const {
    return container == area_ ? content_right_ - kTextGap : container->bounds().right - kFrameInset;
  }
  // The shifts inside `container` (relative to it) and how much wider it gets.
  int Process(const pf::Control* container) {
    struct Cut {
      int x;     // what starts here or further right moves
      int need;  // by this much more than what the text's own start moved
      int from;  // the text's start
    };
    std::vector<Cut> cuts;
    const std::vector<const pf::Control*>& members = members_[container];
    for (const pf::Control* member : members) {
      if (!IsFrame(member->kind())) continue;
      const int wider = widen_[member] = Process(member);
      if (wider > 0) cuts.push_back({member->bounds().right, wider, member->bounds().left});
    }
    for (const pf::Control* member : members) {
      const pf::Rect& b = member->bounds();
      const int need = need_[member];
      if (need <= b.right - b.left) continue;
      const pf::Control* next = NextOnRow(member, members);
      const int room = (next ? next->bounds().left - kTextGap : InnerRight(container)) - b.left;
      if (need > room) cuts.push_back({next ? next->bounds().left : b.right, need - room, b.left});
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.x < b.x; });
    std::vector<std::pair<int, int>> moves;  // from x on, by this much
    const auto moved_at = [&moves](int x) {
      int by = 0;
      for (const auto& [from, amount] : moves) {
        if (from <= x) by = std::max(by, amount);
      }
      return by;
    };
    for (const Cut& cut : cuts) moves.emplace_back(cut.x, moved_at(cut.from) + cut.need);
    // Wider only by what then reaches past its inner edge (or past what reached furthest before).
    int edge = InnerRight(container);
    int reach = edge;
    for (const pf::Control* member : members) {
      const pf::Rect& b = member->bounds();
      relative_[member] = moved_at(b.left);
      edge = std::max(edge, static_cast<int>(b.right));
      reach = std::max(reach, b.left + relative_[member] + std::max(b.right - b.left + Find(widen_, member), need_[member]));
    }
    const int wider = cuts.empty() ? 0 : std::max(0, reach - edge);
    for (const pf::Control* member : members) {
      const pf::Control* next = NextOnRow(member, members);
      const int left = member->bounds().left + relative_[member];
      room_[member] = (next ? next->bounds().left + relative_[next] - kTextGap : InnerRight(container) + wider) - left;
    }
    return wider;
  }
  void Apply(const pf::Control* container, int base) {
    for (const pf::Control* member : members_[container]) {
      shift_[member] = base + relative_[member];
      if (IsFrame(member->kind())) Apply(member, shift_[member]);
    }
  }

  const pf::Control* area_;
  int content_right_;
  std::map<const pf::Control*, std::vector<const pf::Control*>> members_;
  std::map<const pf::Control*, int> need_;
  std::map<const pf::Control*, int> relative_;
  std::map<const pf::Control*, int> shift_;
  std::map<const pf::Control*, int> widen_;
  std::map<const pf::Control*, int> room_;
};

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
  // It opens at the least size its content needs, not at the widths wrapping labels would like.
  gtk_window_set_default_size(GTK_WINDOW(toplevel_), 1, 1);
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
  std::set<const pf::Control*> areas;
  for (const auto& [control, view] : views_) areas.insert(AreaOf(control));
  const auto need = [this](const pf::Control* control) {
    ControlView* view = Find(control);
    return view ? view->TextNeed() : 0;
  };
  int wider = 0;
  for (const pf::Control* area : areas) {
    const Arranger arranged(area, content_right, need);
    wider = std::max(wider, arranged.widen(area));
    std::vector<const pf::Control*> neighbours;
    CollectWithWidgets(area, &neighbours);
    for (const pf::Control* control : neighbours) {
      ControlView* view = Find(control);
      if (!view || control == area) continue;
      view->Arrange(arranged.shift(control), arranged.widen(control), arranged.room(control));
      if (control->kind() == pf::ControlKind::kBevelButton) view->NamePicture(PictureName(control, neighbours));
    }
  }
  if (wider != extra_width_) {
    extra_width_ = wider;
    ShowBounds();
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
  // Wider than the window's bounds when texts at this font need it (FitAll).
  gtk_widget_set_size_request(fixed_, std::max(1, b.right - b.left + extra_width_), std::max(1, b.bottom - b.top));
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
