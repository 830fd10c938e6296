// A person's gestures on a control's widgets, sent to the toolkit's input entry points. GTK never
// changes what a widget shows by itself: text insertion and deletion are blocked unless a view
// shows the model, so a key reaches the control's handlers first and only the model's standard
// behaviour (when no handler dropped the key) puts a character into the field.
#include <cmath>

#include "host/gtk/control_view.h"

namespace vantorel::host::gtk {
namespace {

struct SpecialKey {
  guint keyval;
  char code;
};
// The toolkit's codes of keys that type no character (the first keyval of a code is the one
// used to type it).
constexpr SpecialKey kSpecialKeys[] = {
    {GDK_KEY_BackSpace, 8}, {GDK_KEY_Delete, 127},   {GDK_KEY_KP_Delete, 127}, {GDK_KEY_Left, 28},
    {GDK_KEY_KP_Left, 28},  {GDK_KEY_Right, 29},     {GDK_KEY_KP_Right, 29},   {GDK_KEY_Up, 30},
    {GDK_KEY_KP_Up, 30},    {GDK_KEY_Down, 31},      {GDK_KEY_KP_Down, 31},    {GDK_KEY_Return, 13},
    {GDK_KEY_ISO_Enter, 13}, {GDK_KEY_KP_Enter, 3},  {GDK_KEY_Escape, 27},     {GDK_KEY_Tab, 9},
    {GDK_KEY_ISO_Left_Tab, 9}, {GDK_KEY_KP_Tab, 9},
};

// Sends one gesture for the view's control and lets the host show the outcome. The view may be
// destroyed by what the gesture sets off, so nothing of it is used afterwards.
template <class Gesture>
void Send(pf::Control* control, ViewHost& host, Gesture gesture) {
  host.AfterInput(control, gesture(control));
}

void PasteFromClipboard(GtkWidget* entry, pf::Control* control, ViewHost& host) {
  gchar* text = gtk_clipboard_wait_for_text(gtk_widget_get_clipboard(entry, GDK_SELECTION_CLIPBOARD));
  if (!text) return;
  const std::string pasted(text);
  g_free(text);
  Send(control, host, [&](pf::Control* c) { return pf::PasteText(c, pasted); });
}

}  // namespace

std::optional<ToolkitKey> TranslateKey(guint keyval, GdkModifierType state) {
  ToolkitKey key;
  if (state & GDK_SHIFT_MASK) key.modifiers |= pf::shiftKey;
  if (state & GDK_CONTROL_MASK) key.modifiers |= pf::controlKey;
  if (state & GDK_MOD1_MASK) key.modifiers |= pf::optionKey;
  for (const SpecialKey& special : kSpecialKeys) {
    if (special.keyval == keyval) {
      key.code = special.code;
      return key;
    }
  }
  const gunichar character = gdk_keyval_to_unicode(keyval);
  if (character == 0 || g_unichar_iscntrl(character)) return std::nullopt;
  char utf8[6];
  const int length = g_unichar_to_utf8(character, utf8);
  key.text.assign(utf8, static_cast<std::size_t>(length));
  key.code = utf8[0];
  return key;
}

guint KeyvalForCode(char code) {
  for (const SpecialKey& special : kSpecialKeys) {
    if (special.code == code) return special.keyval;
  }
  return gdk_unicode_to_keyval(static_cast<unsigned char>(code));
}

void ControlView::ConnectInput() {
  using K = pf::ControlKind;
  switch (control_->kind()) {
    case K::kCheckBox:
    case K::kCheckBoxGroup:
    case K::kRadioButton:
    case K::kPushButton:
    case K::kBevelButton:
      g_signal_connect(input_widget(), "clicked", G_CALLBACK(OnClicked), this);
      return;
    case K::kPopupButton:
      g_signal_connect(widget_, "changed", G_CALLBACK(OnPopupChanged), this);
      return;
    case K::kSlider:
      g_signal_connect(widget_, "value-changed", G_CALLBACK(OnSliderMoved), this);
      g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnSliderPressed), this);
      g_signal_connect(widget_, "button-release-event", G_CALLBACK(OnSliderReleased), this);
      return;
    case K::kEditText:
    case K::kPasswordEditText:
      g_signal_connect(widget_, "key-press-event", G_CALLBACK(OnKeyPress), this);
      g_signal_connect(widget_, "paste-clipboard", G_CALLBACK(OnPasteClipboard), this);
      g_signal_connect(widget_, "insert-text", G_CALLBACK(OnInsertText), this);
      g_signal_connect(widget_, "delete-text", G_CALLBACK(OnDeleteText), this);
      g_signal_connect(widget_, "notify::cursor-position", G_CALLBACK(OnSelectionMoved), this);
      g_signal_connect(widget_, "notify::selection-bound", G_CALLBACK(OnSelectionMoved), this);
      return;
    case K::kDataBrowser:
      g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(input_)), "changed",
                       G_CALLBACK(OnListSelectionChanged), this);
      g_signal_connect(input_, "row-activated", G_CALLBACK(OnRowActivated), this);
      return;
    case K::kTab:
      g_signal_connect(widget_, "notify::page", G_CALLBACK(OnTabSwitched), this);
      return;
    default:
      return;
  }
}

void ControlView::OnClicked(GtkButton* button, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  // GTK also "clicks" the radio button it turns off; only the one turned on was the person's.
  if (GTK_IS_RADIO_BUTTON(button) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) return;
  Send(self->control_, self->host_, [](pf::Control* c) { return pf::ClickControl(c); });
}

void ControlView::OnPopupChanged(GtkComboBox* combo, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  const int item = gtk_combo_box_get_active(combo) + 1;
  if (item < 1 || item == self->control_->value()) return;
  Send(self->control_, self->host_, [item](pf::Control* c) { return pf::SelectPopupItem(c, item); });
}

void ControlView::OnSliderMoved(GtkRange* range, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  const auto value = static_cast<std::int32_t>(std::lround(gtk_range_get_value(range)));
  if (value == self->control_->value()) return;
  if (self->slider_held_) {
    Send(self->control_, self->host_, [value](pf::Control* c) { return pf::TrackSliderTo(c, value); });
  } else {
    Send(self->control_, self->host_, [value](pf::Control* c) { return pf::SlideTo(c, value); });
  }
}

gboolean ControlView::OnSliderPressed(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<ControlView*>(data)->slider_held_ = true;
  return FALSE;
}

gboolean ControlView::OnSliderReleased(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<ControlView*>(data);
  if (!self->slider_held_) return FALSE;
  self->slider_held_ = false;
  Send(self->control_, self->host_, [](pf::Control* c) { return pf::EndSliderTracking(c); });
  return FALSE;
}

void ControlView::DragSliderTo(std::int32_t value) {
  if (control_->kind() != pf::ControlKind::kSlider) return;
  pf::Control* control = control_;
  ViewHost& host = host_;
  slider_held_ = true;
  gtk_range_set_value(GTK_RANGE(widget_), value);
  if (host.ViewOf(control) != this) return;  // the drag's steps disposed of the slider
  OnSliderReleased(widget_, nullptr, this);
}

gboolean ControlView::OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  if (ShowingModel::active()) return FALSE;
  auto* self = static_cast<ControlView*>(data);
  if (event->state & GDK_CONTROL_MASK) {
    const guint letter = gdk_keyval_to_lower(event->keyval);
    if (letter == GDK_KEY_v) {
      PasteFromClipboard(widget, self->control_, self->host_);
      return TRUE;
    }
    // Copying and selecting leave the text as it is; other shortcuts would edit it behind the
    // model's back.
    return letter == GDK_KEY_c || letter == GDK_KEY_a ? FALSE : TRUE;
  }
  const std::optional<ToolkitKey> key = TranslateKey(event->keyval, static_cast<GdkModifierType>(event->state));
  if (!key) return FALSE;  // Home, End and the like only move the cursor; the model follows
  Send(self->control_, self->host_,
       [&key](pf::Control* c) { return pf::TypeKey(c, key->code, key->text, key->modifiers); });
  return TRUE;
}

void ControlView::OnPasteClipboard(GtkEntry* entry, gpointer data) {
  g_signal_stop_emission_by_name(entry, "paste-clipboard");
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  PasteFromClipboard(GTK_WIDGET(entry), self->control_, self->host_);
}

void ControlView::OnInsertText(GtkEditable* editable, gchar*, gint, gint*, gpointer) {
  if (!ShowingModel::active()) g_signal_stop_emission_by_name(editable, "insert-text");
}

void ControlView::OnDeleteText(GtkEditable* editable, gint, gint, gpointer) {
  if (!ShowingModel::active()) g_signal_stop_emission_by_name(editable, "delete-text");
}

void ControlView::OnSelectionMoved(GObject* object, GParamSpec*, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  gint start = 0;
  gint end = 0;
  if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(object), &start, &end)) {
    start = end = gtk_editable_get_position(GTK_EDITABLE(object));
  }
  const pf::ControlEditTextSelectionRec selection{static_cast<std::int16_t>(start), static_cast<std::int16_t>(end)};
  const pf::ControlEditTextSelectionRec now = self->control_->selection();
  if (now.selStart == selection.selStart && now.selEnd == selection.selEnd) return;
  // Where the person put the cursor is where the model types next.
  pf::SetControlData(self->control_, pf::kControlEntireControl, pf::kControlEditTextSelectionTag, sizeof selection,
                     &selection);
}

void ControlView::OnRowActivated(GtkTreeView* list, GtkTreePath*, GtkTreeViewColumn*, gpointer) {
  if (ShowingModel::active()) return;
  // Return (or a double click) on a row presses the dialog's default button, as in GTK's own
  // dialogs. Once the list is done with the key: the button may close the dialog and the list.
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(list));
  if (!GTK_IS_WINDOW(toplevel)) return;
  g_object_ref(toplevel);
  pf::RunLoop::Main().Post([toplevel] {
    gtk_window_activate_default(GTK_WINDOW(toplevel));
    g_object_unref(toplevel);
  });
}

void ControlView::OnListSelectionChanged(GtkTreeSelection* selection, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  GtkTreeModel* model = nullptr;
  GList* rows = gtk_tree_selection_get_selected_rows(selection, &model);
  guint item = 0;
  GtkTreeIter row;
  if (rows && gtk_tree_model_get_iter(model, &row, static_cast<GtkTreePath*>(rows->data))) {
    gtk_tree_model_get(model, &row, 0, &item, -1);
  }
  g_list_free_full(rows, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
  const pf::DataBrowserModel* browser = self->control_->browser();
  if (item == 0 || !browser || (browser->selection.size() == 1 && browser->selection.count(item))) {
    self->host_.AfterInput(self->control_, pf::noErr);  // nothing new chosen: show the model again
    return;
  }
  Send(self->control_, self->host_, [item](pf::Control* c) { return pf::SelectListItem(c, item); });
}

void ControlView::OnTabSwitched(GObject* object, GParamSpec*, gpointer data) {
  if (ShowingModel::active()) return;
  auto* self = static_cast<ControlView*>(data);
  const int tab = gtk_notebook_get_current_page(GTK_NOTEBOOK(object)) + 1;
  if (tab < 1 || tab == self->control_->value()) return;
  Send(self->control_, self->host_,
       [tab](pf::Control* c) { return pf::ClickControl(c, static_cast<pf::ControlPartCode>(tab)); });
}

}  // namespace vantorel::host::gtk
