/*
 * Builds one GTK widget for a toolkit control and keeps it showing that control's model. The
 * constructor builds the widget, puts it in the window's GtkFixed, connects its input signals and
 * then shows every property once through Refresh; afterwards Update maps each kind of model change
 * to only the Show methods it affects. Every showing step runs inside a ShowingModel scope, so the
 * input handlers ignore the signals GTK raises while the view copies the model. Arrange and
 * TextNeed let a caller shift or widen a widget so its text fits, and Place applies the stored
 * shift and fitted sizes until the bounds change. Radio buttons join the hidden radio_none_ button
 * of their radio group's view, which must already exist when they are built.
 */
#include "host/gtk/control_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/gtk/system_icons.h"

namespace vantorel::host::gtk {
namespace {

// Data browser rows: the item, then a picture and a text per column.
constexpr int kListItemColumn = 0;
// Row layout: column 0 holds the item, then each browser column c takes two store columns, so
// column 1 has its icon at 3 and its text at 4.
int ListIconColumn(int column) { return 1 + 2 * column; }
int ListTextColumn(int column) { return 2 + 2 * column; }
// Popup menu rows.
enum { kMenuTextColumn, kMenuEnabledColumn };

// The interval of the pulse timer that ShowIndeterminate starts for an indeterminate progress bar.
constexpr guint kPulseMilliseconds = 100;

// Returning G_SOURCE_CONTINUE keeps the timeout running until ShowIndeterminate or the destructor
// removes it.
gboolean Pulse(gpointer bar) {
  gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
  return G_SOURCE_CONTINUE;
}

// At least 1, so an empty or inverted rect still gives GTK a positive size; for example left 10
// and right 10 gives 1.
int Width(const pf::Rect& r) { return std::max(1, r.right - r.left); }
int Height(const pf::Rect& r) { return std::max(1, r.bottom - r.top); }

// Only buttons built with a label have a label child; buttons holding an image are left as they
// are.
void EllipsizeButtonLabel(GtkWidget* button) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(button));
  if (GTK_IS_LABEL(child)) gtk_label_set_ellipsize(GTK_LABEL(child), PANGO_ELLIPSIZE_END);
}

// The toolkit's pictures are premultiplied RGBA; GdkPixbuf's are not.
GdkPixbuf* NewPixbuf(const pf::RgbaImage& image) {
  // Rejects empty images and buffers whose length is not width * height * 4; a 2 by 3 image needs
  // exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return nullptr;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
  if (!pixbuf) return nullptr;
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* out = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* in = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      guchar* px = out + y * stride + x * 4;
      const int alpha = in[3];
      // Undoes the premultiplication and caps at 255: a channel of 64 at alpha 128 becomes 64 *
      // 255 / 128 = 127; fully transparent pixels become black.
      for (int c = 0; c < 3; ++c) px[c] = alpha ? static_cast<guchar>(std::min(255, in[c] * 255 / alpha)) : 0;
      px[3] = static_cast<guchar>(alpha);
    }
  }
  return pixbuf;
}

GtkWidget* NewFrame(const std::string& title) {
  // An empty title gives a frame with no label at all rather than an empty one.
  GtkWidget* frame = gtk_frame_new(title.empty() ? nullptr : title.c_str());
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_ETCHED_IN);
  return frame;
}

}  // namespace

ControlView::ControlView(pf::Control* control, GtkFixed* fixed, ViewHost& host)
    : control_(control), fixed_(fixed), host_(host) {
  // Building, placing and the first Refresh all raise GTK signals; the scope makes the handlers
  // connected below ignore them.
  ShowingModel showing;
  Build();
  // Panes and radio groups build no widget_, so there is nothing to show or place; they still go
  // through ConnectInput and Refresh, which skip them.
  if (widget_) {
    gtk_widget_show_all(widget_);
    gtk_fixed_put(fixed_, widget_, 0, 0);
  }
  ConnectInput();
  Refresh();
}

ControlView::~ControlView() {
  // Destroying widgets can fire signals such as a radio group switching its active member; the
  // scope keeps those from reaching the model.
  ShowingModel showing;
  // The timer is removed before the widget is destroyed because Pulse holds the bar's pointer.
  if (pulse_timer_) g_source_remove(pulse_timer_);
  if (widget_) gtk_widget_destroy(widget_);
  // radio_none_ was sunk into a reference of its own, so it is destroyed and then that reference
  // dropped.
  if (radio_none_) {
    gtk_widget_destroy(radio_none_);
    g_object_unref(radio_none_);
  }
  // The view holds its own reference to the store; the combo box or tree view holds another.
  if (list_) g_object_unref(list_);
}

// widget_ is the outer widget that is placed and shown; input_ is the inner widget that takes the
// gestures where the two differ; label_ and image_ are parts the Show methods update later.
void ControlView::Build() {
  using K = pf::ControlKind;
  const std::string& title = control_->title();
  switch (control_->kind()) {
    case K::kRootPane:
    case K::kUserPane:
      return;  // nothing of their own; what a pane draws in them is painted by the window
    case K::kRadioGroup:
      // A radio group shows nothing itself; its hidden radio_none_ is the group its buttons join,
      // and ShowRadioChoice activates it when no button is chosen.
      radio_none_ = gtk_radio_button_new(nullptr);
      g_object_ref_sink(radio_none_);
      return;
    case K::kStaticText:
      widget_ = label_ = gtk_label_new(nullptr);
      gtk_label_set_xalign(GTK_LABEL(label_), 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label_), 0.0f);
      gtk_label_set_line_wrap(GTK_LABEL(label_), TRUE);
      return;
    case K::kEditText:
    case K::kPasswordEditText:
      widget_ = gtk_entry_new();
      // One character as the natural width keeps the entry from asking for more than its bounds;
      // Place sets the real size.
      gtk_entry_set_width_chars(GTK_ENTRY(widget_), 1);
      if (control_->kind() == K::kPasswordEditText) gtk_entry_set_visibility(GTK_ENTRY(widget_), FALSE);
      return;
    case K::kCheckBox:
      widget_ = gtk_check_button_new_with_label(title.c_str());
      EllipsizeButtonLabel(widget_);
      return;
    case K::kCheckBoxGroup:
      // The check button becomes the frame's label widget, so clicks go to input_ while the frame
      // is what gets placed.
      widget_ = NewFrame("");
      input_ = gtk_check_button_new_with_label(title.c_str());
      EllipsizeButtonLabel(input_);
      gtk_frame_set_label_widget(GTK_FRAME(widget_), input_);
      return;
    case K::kRadioButton:
      BuildRadioButton();
      return;
    case K::kPushButton:
      widget_ = gtk_button_new_with_label(title.c_str());
      EllipsizeButtonLabel(widget_);
      return;
    case K::kBevelButton:
      // A toggling bevel button needs a toggle button so ShowValue can show it pressed.
      widget_ = control_->toggles() ? gtk_toggle_button_new() : gtk_button_new();
      image_ = gtk_image_new();
      gtk_button_set_image(GTK_BUTTON(widget_), image_);
      gtk_button_set_always_show_image(GTK_BUTTON(widget_), TRUE);
      return;
    case K::kPopupButton: {
      // Two store columns, the item text and whether it is enabled; the "sensitive" attribute
      // greys disabled items.
      list_ = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_BOOLEAN);
      widget_ = gtk_combo_box_new_with_model(GTK_TREE_MODEL(list_));
      GtkCellRenderer* text = gtk_cell_renderer_text_new();
      g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
      gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(widget_), text, TRUE);
      gtk_cell_layout_set_attributes(GTK_CELL_LAYOUT(widget_), text, "text", kMenuTextColumn, "sensitive",
                                     kMenuEnabledColumn, nullptr);
      return;
    }
    case K::kSlider: {
      const pf::Rect& b = control_->bounds();
      // The shape of the bounds picks the orientation: a 20 by 100 slider is vertical.
      const GtkOrientation orientation =
          Height(b) > Width(b) ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL;
      widget_ = gtk_scale_new(orientation, nullptr);
      gtk_scale_set_draw_value(GTK_SCALE(widget_), FALSE);
      // Inverted so a vertical slider has its minimum at the bottom.
      if (orientation == GTK_ORIENTATION_VERTICAL) gtk_range_set_inverted(GTK_RANGE(widget_), TRUE);
      return;
    }
    case K::kGroupBox:
      widget_ = NewFrame(title);
      return;
    case K::kTab:
      widget_ = gtk_notebook_new();
      return;
    case K::kProgressIndicator:
      widget_ = gtk_progress_bar_new();
      return;
    case K::kDataBrowser:
      BuildList();
      return;
    case K::kImageView:
      widget_ = image_ = gtk_image_new();
      return;
  }
}

// The parent group's view is looked up through the host, so it has to be built before its buttons;
// otherwise the button falls back to a hidden partner of its own.
void ControlView::BuildRadioButton() {
  const pf::Control* parent = control_->parent();
  GtkRadioButton* group = nullptr;
  if (parent && parent->kind() == pf::ControlKind::kRadioGroup) {
    if (ControlView* group_view = host_.ViewOf(parent)) group = GTK_RADIO_BUTTON(group_view->radio_none());
  }
  if (!group) {
    // A stand-alone radio button gets a hidden partner, so it can show "not chosen".
    radio_none_ = gtk_radio_button_new(nullptr);
    g_object_ref_sink(radio_none_);
    group = GTK_RADIO_BUTTON(radio_none_);
  }
  widget_ = gtk_radio_button_new_with_label_from_widget(group, control_->title().c_str());
  EllipsizeButtonLabel(widget_);
}

void ControlView::BuildList() {
  const pf::DataBrowserModel* model = control_->browser();
  // At least one column even with no model or no columns, so every row still has an icon and a
  // text cell.
  const int columns = model ? static_cast<int>(std::max<std::size_t>(1, model->columns.size())) : 1;
  // One item column plus two per browser column: two columns give 5 store columns.
  std::vector<GType> types(1 + 2 * columns);
  types[kListItemColumn] = G_TYPE_UINT;
  for (int c = 0; c < columns; ++c) {
    types[ListIconColumn(c)] = GDK_TYPE_PIXBUF;
    types[ListTextColumn(c)] = G_TYPE_STRING;
  }
  list_ = gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
  input_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(list_));
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(input_), FALSE);
  for (int c = 0; c < columns; ++c) {
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    GtkCellRenderer* icon = gtk_cell_renderer_pixbuf_new();
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    gtk_tree_view_column_pack_start(column, icon, FALSE);
    gtk_tree_view_column_pack_start(column, text, TRUE);
    gtk_tree_view_column_add_attribute(column, icon, "pixbuf", ListIconColumn(c));
    gtk_tree_view_column_add_attribute(column, text, "text", ListTextColumn(c));
    gtk_tree_view_column_set_expand(column, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(input_), column);
  }
  // Multiple selection unless the model asks for single selection; with no model the list stays
  // single.
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(input_)),
                              model && !model->single_selection ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
  widget_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget_), GTK_SHADOW_IN);
  // No horizontal scrolling: the columns expand to share the width and only rows scroll.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget_), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(widget_), input_);
}

// Shows every property of the control; the scope keeps the handlers from treating the widget
// changes as gestures.
void ControlView::Refresh() {
  ShowingModel showing;
  Place();
  ShowTitle();
  ShowText();
  ShowMenu();  // before the value: the value chooses an item
  ShowValue();
  ShowIcon();
  ShowImage();
  ShowListItems();
  ShowListSelection();
  ShowTabs();
  ShowIndeterminate();
  ShowFontStyle();
  ShowEnabledAndShown();
}

// Refreshes only what one kind of change touches; changes that a later property depends on, such
// as a new menu or new tabs, show the value again too.
void ControlView::Update(pf::ControlChange what) {
  using C = pf::ControlChange;
  ShowingModel showing;
  switch (what) {
    case C::kCreated:
    case C::kEmbedding:
      Refresh();
      return;
    case C::kValue:
      ShowValue();
      return;
    case C::kTitle:
      ShowTitle();
      return;
    case C::kText:
      ShowText();
      return;
    case C::kHilite:
    case C::kVisibility:
      ShowEnabledAndShown();
      return;
    case C::kBounds:
      Place();
      return;
    case C::kMenu:
      ShowMenu();
      ShowValue();
      return;
    case C::kIcon:
      ShowIcon();
      return;
    case C::kImage:
      ShowImage();
      return;
    case C::kFontStyle:
      ShowFontStyle();
      return;
    // What a pane draws is painted by the window into the fixed container, so the container is
    // redrawn rather than this widget.
    case C::kDrawn:
      gtk_widget_queue_draw(GTK_WIDGET(fixed_));
      return;
    case C::kListItems:
      ShowListItems();
      ShowListSelection();
      return;
    case C::kListSelection:
      ShowListSelection();
      return;
    case C::kIndeterminate:
      ShowIndeterminate();
      return;
    case C::kTabs:
      ShowTabs();
      ShowValue();
      return;
  }
}

void ControlView::Place() {
  if (!widget_) return;
  const pf::Rect& b = control_->bounds();
  // New bounds discard the earlier arrangement; a caller has to Arrange again to get a shift or
  // fitted size back.
  if (b != placed_) {
    // Arranged again for the new bounds.
    shift_ = extra_width_ = fitted_width_ = fitted_height_ = 0;
    placed_ = b;
  }
  gtk_fixed_move(fixed_, widget_, b.left + shift_, b.top);
  // The larger of the bounds plus extra width and the fitted size: bounds 80 wide with 10 extra
  // and a fitted width of 120 ask for 120.
  gtk_widget_set_size_request(widget_, std::max(Width(b) + extra_width_, fitted_width_),
                              std::max(Height(b), fitted_height_));
  // Pictures of bevel buttons and image views are sized from the bounds, so they are rebuilt
  // whenever the view is placed.
  if (control_->kind() == pf::ControlKind::kBevelButton || control_->kind() == pf::ControlKind::kImageView) {
    ShowIcon();
    ShowImage();
  }
}

// The label whose text is measured when arranging; null for other kinds and for buttons whose
// child is not a label.
GtkLabel* ControlView::TextLabel() const {
  using K = pf::ControlKind;
  switch (control_->kind()) {
    case K::kStaticText:
      return GTK_LABEL(label_);
    case K::kCheckBox:
    case K::kRadioButton:
    case K::kPushButton: {
      GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget_));
      return GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
    }
    default:
      return nullptr;
  }
}

namespace {

// The label's text laid out in its font, on one line or wrapped at `wrap_width`.
void TextSize(GtkLabel* label, int wrap_width, int* width, int* height) {
  // A layout from the label's own widget uses its font context, and its attributes carry the
  // control's font style into the measurement.
  PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(label), gtk_label_get_text(label));
  if (PangoAttrList* attributes = gtk_label_get_attributes(label)) pango_layout_set_attributes(layout, attributes);
  if (wrap_width > 0) {
    pango_layout_set_width(layout, wrap_width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_get_pixel_size(layout, width, height);
  g_object_unref(layout);
}

}  // namespace

// Returns the width in pixels the text needs, or 0 when the text needs no extra room.
int ControlView::TextNeed() {
  GtkLabel* text = TextLabel();
  if (!text || !gtk_widget_get_visible(widget_)) return 0;  // a hidden widget has no size; measured when shown
  if (control_->kind() == pf::ControlKind::kStaticText) {
    // The label wraps, so its own natural width is a guess; the text on one line is the need of
    // a one-line label. One whose bounds hold more lines is a paragraph that wraps in its width.
    int width = 0;
    int height = 0;
    TextSize(text, -1, &width, &height);
    return Height(control_->bounds()) >= 2 * height ? 0 : width;
  }
  // A button's natural width holds its whole (ellipsised) text, the indicator and the padding.
  gtk_label_set_line_wrap(text, FALSE);
  gtk_label_set_ellipsize(text, PANGO_ELLIPSIZE_END);
  gint request_width = -1;
  gint request_height = -1;
  // The forced size is saved and cleared, or the natural width would report it; it is restored
  // right after measuring.
  gtk_widget_get_size_request(widget_, &request_width, &request_height);
  gtk_widget_set_size_request(widget_, -1, -1);
  int natural = 0;
  gtk_widget_get_preferred_width(widget_, nullptr, &natural);
  gtk_widget_set_size_request(widget_, request_width, request_height);
  return natural;
}

// shift moves the widget right, extra_width adds to its bounds width and room caps how wide the
// text may make it.
void ControlView::Arrange(int shift, int extra_width, int room) {
  if (!widget_) return;
  const pf::Rect& b = control_->bounds();
  int width = Width(b) + extra_width;
  int height = Height(b);
  GtkLabel* text = TextLabel();
  const int need = text ? TextNeed() : 0;
  // Grows towards the need but never past room: width 80, need 150 and room 120 give 120.
  if (need > width) width = std::max(width, std::min(need, room));
  if (need > width && control_->kind() != pf::ControlKind::kStaticText) {
    // Taller than its bounds rather than cut: the text goes on to more lines (a label does that
    // by itself; a button is given the height of the lines it gains).
    gtk_label_set_ellipsize(text, PANGO_ELLIPSIZE_NONE);
    gtk_label_set_line_wrap(text, TRUE);
    gtk_label_set_line_wrap_mode(text, PANGO_WRAP_WORD_CHAR);
    int line_width = 0;
    int line_height = 0;
    TextSize(text, -1, &line_width, &line_height);
    int wrapped_width = 0;
    int wrapped_height = 0;
    // need minus the one-line text width is what the button adds around its text; with need 150, a
    // line of 130 and width 120 the text wraps at 100 and the height grows by the lines that adds.
    TextSize(text, std::max(1, width - (need - line_width)), &wrapped_width, &wrapped_height);
    height += std::max(0, wrapped_height - line_height);
  }
  // Nothing is placed again when the result equals what Place already applies, so repeated
  // arranging is cheap.
  if (shift == shift_ && extra_width == extra_width_ && width == std::max(fitted_width_, Width(b) + extra_width_) &&
      height == std::max(fitted_height_, Height(b))) {
    return;
  }
  shift_ = shift;
  extra_width_ = extra_width;
  fitted_width_ = width;
  fitted_height_ = height;
  Place();
}

// Only bevel buttons without a title get the name, as a tooltip and as their accessible name,
// since they show nothing but a picture.
void ControlView::NamePicture(const std::string& name) {
  if (control_->kind() != pf::ControlKind::kBevelButton || !widget_ || !control_->title().empty()) return;
  gtk_widget_set_tooltip_text(widget_, name.empty() ? nullptr : name.c_str());
  if (AtkObject* accessible = gtk_widget_get_accessible(widget_)) atk_object_set_name(accessible, name.c_str());
}

void ControlView::ShowTitle() {
  using K = pf::ControlKind;
  // Points into the control's title string, which stays unchanged while this method runs.
  const char* title = control_->title().c_str();
  switch (control_->kind()) {
    case K::kCheckBox:
    case K::kRadioButton:
    case K::kPushButton:
      gtk_button_set_label(GTK_BUTTON(widget_), title);
      EllipsizeButtonLabel(widget_);
      return;
    case K::kBevelButton:
      // A null label keeps a picture-only bevel button from showing an empty label.
      gtk_button_set_label(GTK_BUTTON(widget_), control_->title().empty() ? nullptr : title);
      return;
    case K::kCheckBoxGroup:
      gtk_button_set_label(GTK_BUTTON(input_), title);
      EllipsizeButtonLabel(input_);
      return;
    case K::kGroupBox:
      gtk_frame_set_label(GTK_FRAME(widget_), control_->title().empty() ? nullptr : title);
      return;
    default:
      return;
  }
}

void ControlView::ShowText() {
  using K = pf::ControlKind;
  if (control_->kind() == K::kStaticText) {
    gtk_label_set_text(GTK_LABEL(label_), control_->text().c_str());
    return;
  }
  if (control_->kind() != K::kEditText && control_->kind() != K::kPasswordEditText) return;
  GtkEntry* entry = GTK_ENTRY(widget_);
  // The text is replaced only when it differs from the model; the insert and delete handlers let
  // this through because the caller holds a ShowingModel scope. The model's selection is then
  // applied either way.
  if (control_->text() != gtk_entry_get_text(entry)) gtk_entry_set_text(entry, control_->text().c_str());
  const pf::ControlEditTextSelectionRec selection = control_->selection();
  gtk_editable_select_region(GTK_EDITABLE(entry), selection.selStart, selection.selEnd);
}

// chosen counts only the radio button children, in child order: with children text, radio, radio,
// choice 2 is the second radio button.
void ControlView::ShowRadioChoice(int chosen) {
  std::vector<ControlView*> buttons;
  for (const auto& child : control_->children()) {
    if (child->kind() == pf::ControlKind::kRadioButton) buttons.push_back(host_.ViewOf(child.get()));
  }
  // A choice out of range or without a built widget activates the hidden partner, which leaves
  // every visible button off.
  GtkWidget* active = radio_none_;
  if (chosen >= 1 && chosen <= static_cast<int>(buttons.size()) && buttons[chosen - 1] &&
      buttons[chosen - 1]->widget()) {
    active = buttons[chosen - 1]->widget();
  }
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(active), TRUE);
}

void ControlView::ShowValue() {
  using K = pf::ControlKind;
  const std::int32_t value = control_->value();
  switch (control_->kind()) {
    case K::kCheckBox:
    case K::kCheckBoxGroup:
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(input_widget()), value != 0);
      return;
    case K::kRadioGroup:
      ShowRadioChoice(value);
      return;
    case K::kRadioButton:
      // GTK cannot turn a radio button off directly; activating its hidden partner does, and that
      // exists only for a button outside a radio group.
      if (value != 0) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget_), TRUE);
      } else if (radio_none_) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radio_none_), TRUE);
      }
      return;
    case K::kBevelButton:
      if (GTK_IS_TOGGLE_BUTTON(widget_)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget_), value != 0);
      return;
    case K::kPopupButton:
      // Menu values count from 1; a value of 0 gives -1, which shows no item.
      gtk_combo_box_set_active(GTK_COMBO_BOX(widget_), value - 1);
      return;
    case K::kSlider:
      gtk_range_set_range(GTK_RANGE(widget_), control_->minimum(),
                          std::max(control_->minimum() + 1, control_->maximum()));
      gtk_range_set_increments(GTK_RANGE(widget_), 1, 10);
      gtk_range_set_value(GTK_RANGE(widget_), value);
      return;
    case K::kProgressIndicator: {
      const double span = static_cast<double>(control_->maximum()) - control_->minimum();
      // With minimum 0, maximum 200 and value 50 the fraction is 0.25; the clamp keeps
      // out-of-range values inside the bar, and an indeterminate bar is left to the pulse.
      const double fraction = span > 0 ? (value - control_->minimum()) / span : 0.0;
      if (!control_->indeterminate()) {
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(widget_), std::clamp(fraction, 0.0, 1.0));
      }
      return;
    }
    case K::kTab:
      gtk_notebook_set_current_page(GTK_NOTEBOOK(widget_), value - 1);
      return;
    default:
      return;
  }
}

void ControlView::ShowMenu() {
  if (control_->kind() != pf::ControlKind::kPopupButton || !list_) return;
  // The whole menu is rebuilt, which resets the active item; callers show the value afterwards.
  gtk_list_store_clear(list_);
  if (!control_->menu()) return;
  for (const pf::MenuItem& item : control_->menu()->items()) {
    GtkTreeIter row;
    gtk_list_store_append(list_, &row);
    gtk_list_store_set(list_, &row, kMenuTextColumn, item.text.c_str(), kMenuEnabledColumn,
                       item.enabled ? TRUE : FALSE, -1);
  }
}

void ControlView::ShowIcon() {
  if (control_->kind() != pf::ControlKind::kBevelButton || !image_) return;
  const pf::ControlButtonContentInfo& content = control_->content();
  const pf::Rect& b = control_->bounds();
  // The smaller side less 4, kept between 8 and 64: bounds 40 by 30 give a 26-pixel icon.
  const int size = std::clamp(std::min(Width(b), Height(b)) - 4, 8, 64);
  GdkPixbuf* picture = nullptr;
  if (content.contentType == pf::kControlContentIconRef) {
    picture = NewSystemIconPixbuf(content.iconRef, size);
  } else if (content.contentType == pf::kControlContentCGImageRef && content.imageRef) {
    picture = NewPixbuf(*content.imageRef);
  }
  // A null picture clears the image when the content has none or it fails to convert.
  gtk_image_set_from_pixbuf(GTK_IMAGE(image_), picture);
  if (picture) g_object_unref(picture);
}

void ControlView::ShowImage() {
  if (control_->kind() != pf::ControlKind::kImageView) return;
  // The view's own image comes first, then the picture of its content.
  const pf::ImageRef& image = control_->image() ? control_->image() : control_->content().imageRef;
  GdkPixbuf* picture = image ? NewPixbuf(*image) : nullptr;
  if (picture) {
    // An image view scales its picture to its bounds.
    const pf::Rect& b = control_->bounds();
    // Scaled to the exact bounds, so the aspect ratio follows the bounds.
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(picture, Width(b), Height(b), GDK_INTERP_BILINEAR);
    g_object_unref(picture);
    picture = scaled;
  }
  gtk_image_set_from_pixbuf(GTK_IMAGE(image_), picture);
  if (picture) g_object_unref(picture);
}

void ControlView::ShowListItems() {
  if (control_->kind() != pf::ControlKind::kDataBrowser || !list_ || !control_->browser()) return;
  // Every row is rebuilt; the item stored in column 0 is how FindListRow and the selection handler
  // map rows back to items.
  gtk_list_store_clear(list_);
  const pf::DataBrowserModel& model = *control_->browser();
  for (const pf::DataBrowserItemID item : model.items) {
    GtkTreeIter row;
    gtk_list_store_append(list_, &row);
    gtk_list_store_set(list_, &row, kListItemColumn, static_cast<guint>(item), -1);
    for (std::size_t c = 0; c < model.columns.size(); ++c) {
      // The cell's content comes from the pane's item-data callback, asked now.
      const pf::DataBrowserCell cell = pf::GetDataBrowserCell(control_, item, model.columns[c]);
      // A cell the callback fails for keeps its columns unset, so that column shows nothing for
      // the row.
      if (cell.status != pf::noErr) continue;
      GdkPixbuf* icon = cell.icon ? NewSystemIconPixbuf(*cell.icon, 16) : nullptr;
      gtk_list_store_set(list_, &row, ListTextColumn(static_cast<int>(c)), cell.text ? cell.text->c_str() : "",
                         ListIconColumn(static_cast<int>(c)), icon, -1);
      if (icon) g_object_unref(icon);
    }
  }
}

void ControlView::ShowListSelection() {
  if (control_->kind() != pf::ControlKind::kDataBrowser || !list_ || !control_->browser()) return;
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(input_));
  // Cleared and selected again from the model; items with no row are skipped.
  gtk_tree_selection_unselect_all(selection);
  for (const pf::DataBrowserItemID item : control_->browser()->selection) {
    GtkTreeIter row;
    if (FindListRow(item, &row)) gtk_tree_selection_select_iter(selection, &row);
  }
}

// A linear scan over the rows, comparing each stored item.
bool ControlView::FindListRow(pf::DataBrowserItemID item, GtkTreeIter* out) const {
  if (!list_ || control_->kind() != pf::ControlKind::kDataBrowser) return false;
  GtkTreeModel* model = GTK_TREE_MODEL(list_);
  for (gboolean more = gtk_tree_model_get_iter_first(model, out); more; more = gtk_tree_model_iter_next(model, out)) {
    guint id = 0;
    gtk_tree_model_get(model, out, kListItemColumn, &id, -1);
    if (id == item) return true;
  }
  return false;
}

void ControlView::ShowTabs() {
  if (control_->kind() != pf::ControlKind::kTab) return;
  GtkNotebook* notebook = GTK_NOTEBOOK(widget_);
  while (gtk_notebook_get_n_pages(notebook) > 0) gtk_notebook_remove_page(notebook, -1);
  for (const pf::ControlTabInfoRecV1& tab : control_->tabs()) {
    // Pages are empty boxes: the notebook only shows the tabs, and what is on a tab is made of
    // other controls.
    GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_show(page);
    gtk_notebook_append_page(notebook, page, gtk_label_new(tab.name.c_str()));
  }
}

void ControlView::ShowIndeterminate() {
  if (control_->kind() != pf::ControlKind::kProgressIndicator) return;
  const bool pulsing = control_->indeterminate();
  if (pulsing && !pulse_timer_) {
    pulse_timer_ = g_timeout_add(kPulseMilliseconds, Pulse, widget_);
  } else if (!pulsing && pulse_timer_) {
    g_source_remove(pulse_timer_);
    pulse_timer_ = 0;
    ShowValue();
  }
}

void ControlView::ShowFontStyle() {
  using K = pf::ControlKind;
  const bool edit = control_->kind() == K::kEditText || control_->kind() == K::kPasswordEditText;
  // label_ is set only for static text, so font style reaches static text and edit fields alone.
  if (!label_ && !edit) return;
  const pf::ControlFontStyleRec& style = control_->font_style();
  PangoAttrList* attributes = pango_attr_list_new();
  // A family of the system's fonts (pf::FMGetFontFamilyName), which Pango finds through the
  // same fontconfig.
  std::string family;
  // A family is added only when the mask asks for it and the name is found; otherwise the widget
  // keeps its default font.
  if ((style.flags & pf::kControlUseFontMask) && pf::FMGetFontFamilyName(style.font, &family) == pf::noErr) {
    pango_attr_list_insert(attributes, pango_attr_family_new(family.c_str()));
  }
  if ((style.flags & pf::kControlUseSizeMask) && style.size > 0) {
    pango_attr_list_insert(attributes, pango_attr_size_new_absolute(style.size * PANGO_SCALE));
  }
  // The code maps bit 1 of the face to bold and bit 2 to italic.
  if ((style.flags & pf::kControlUseFaceMask) && (style.style & 1)) {
    pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  }
  if ((style.flags & pf::kControlUseFaceMask) && (style.style & 2)) {
    pango_attr_list_insert(attributes, pango_attr_style_new(PANGO_STYLE_ITALIC));
  }
  if (style.flags & pf::kControlUseForeColorMask) {
    pango_attr_list_insert(attributes,
                           pango_attr_foreground_new(style.foreColor.red, style.foreColor.green, style.foreColor.blue));
  }
  // The entry and the label each keep their own reference to the list, so this one is dropped
  // after setting it.
  if (edit) {
    gtk_entry_set_attributes(GTK_ENTRY(widget_), attributes);
    pango_attr_list_unref(attributes);
    return;
  }
  gtk_label_set_attributes(GTK_LABEL(label_), attributes);
  pango_attr_list_unref(attributes);
  if (style.flags & pf::kControlUseJustMask) {
    // The original justification codes: 0 left, 1 centre, -1 right.
    gtk_label_set_xalign(GTK_LABEL(label_), style.just == 1 ? 0.5f : style.just == -1 ? 1.0f : 0.0f);
  }
}

// Dimmed controls become insensitive and hidden ones invisible; panes and radio groups have no
// widget and are skipped.
void ControlView::ShowEnabledAndShown() {
  if (!widget_) return;
  gtk_widget_set_sensitive(widget_, !control_->dimmed());
  gtk_widget_set_visible(widget_, control_->visible());
}

}  // namespace vantorel::host::gtk
