/*
 * Performs low-level gestures on GTK widgets the way a person's input would, and reads back what
 * widgets show. CanActOn keeps gestures to visible, sensitive widgets. ClickWidget, PressKey,
 * TypeText and PasteText focus and act on a widget, with PressKey building a key-press event and
 * handing it to GTK's event dispatch. AnswerDialog clicks a dialog's response button.
 * DescribeWidgets turns a control view's widgets into JSON, masking secret entries.
 */
#include "host/gtk/widget_gestures.h"

#include <cmath>

#include "platform/secret_fields/secret_fields.h"

namespace vantorel::host::gtk {

namespace {

// As a click into the field does: the cursor stays where the model has it.
void Focus(GtkWidget* widget) {
  if (gtk_widget_has_focus(widget)) return;
  // Grabbing focus on an entry in the plain way selects its whole text, so the next key would
  // replace it; the variant without selecting leaves the cursor in place.
  if (GTK_IS_ENTRY(widget)) {
    gtk_entry_grab_focus_without_selecting(GTK_ENTRY(widget));
  } else {
    gtk_widget_grab_focus(widget);
  }
}

}  // namespace

bool CanActOn(GtkWidget* widget) {
  return widget && gtk_widget_is_visible(widget) && gtk_widget_is_sensitive(widget);
}

void ClickWidget(GtkWidget* widget) {
  // A widget that is not a button takes no click and gives no sign of it.
  if (GTK_IS_BUTTON(widget)) gtk_button_clicked(GTK_BUTTON(widget));
}

void PressKey(GtkWidget* widget, guint keyval, GdkModifierType state) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  // A toplevel with no GDK window, not yet realised, cannot receive the key, so nothing happens.
  if (!window) return;
  Focus(widget);
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  // The event holds its own reference, since freeing the event releases the window.
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.state = state;
  event->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // The hardware keycode comes from the first keymap entry for the keyval; a keyval absent from
  // the keyboard leaves it at zero.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_window_get_display(window)), keyval, &keys,
                                        &count) &&
      count > 0) {
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  }
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
  // Delivered as the display delivers a key: to the window, which hands it to its focus.
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void TypeText(GtkWidget* widget, std::string_view text) {
  const gchar* at = text.data();
  const gchar* end = text.data() + text.size();
  while (at < end) {
    // Invalid or incomplete UTF-8 stops typing at that point, and the rest of the text is dropped.
    // A two-byte "é" becomes one key press.
    const gunichar character = g_utf8_get_char_validated(at, end - at);
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) return;
    PressKey(widget, gdk_unicode_to_keyval(character));
    at = g_utf8_next_char(at);
  }
}

void PasteText(GtkWidget* entry, const std::string& text) {
  gtk_clipboard_set_text(gtk_widget_get_clipboard(entry, GDK_SELECTION_CLIPBOARD), text.c_str(),
                         static_cast<gint>(text.size()));
  Focus(entry);
  // The entry pastes as on a paste shortcut, from the clipboard just set to the text.
  g_signal_emit_by_name(entry, "paste-clipboard");
}

bool AnswerDialog(GtkDialog* dialog, int response) {
  GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response);
  // A dialog with no button for this response gives false, so a caller can try another response.
  if (!button) return false;
  ClickWidget(button);
  return true;
}

namespace {

// The font Pango drew the entry's first run with (after fontconfig's matching) and the colour
// of its text when a pane set one: what a person sees, not what was asked for.
void DescribeFirstRun(GtkEntry* entry, nlohmann::json& report) {
  // Only the first run of the entry's layout is read; empty text has no run, and only the iterator
  // is freed.
  PangoLayoutIter* iter = pango_layout_get_iter(gtk_entry_get_layout(entry));
  if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
    if (PangoFontDescription* font = pango_font_describe(run->item->analysis.font)) {
      if (const char* family = pango_font_description_get_family(font)) report["font"] = family;
      pango_font_description_free(font);
    }
    // Each foreground attribute overwrites the last, so the last one on the run is reported. Its
    // channels are 16-bit, 0 to 65535.
    for (GSList* a = run->item->analysis.extra_attrs; a; a = a->next) {
      const auto* attribute = static_cast<const PangoAttribute*>(a->data);
      if (attribute->klass->type != PANGO_ATTR_FOREGROUND) continue;
      const PangoColor& color = reinterpret_cast<const PangoAttrColor*>(attribute)->color;
      report["color"] = {color.red, color.green, color.blue};
    }
  }
  pango_layout_iter_free(iter);
}

}  // namespace

nlohmann::json DescribeWidgets(ControlView& view, ViewHost& views) {
  GtkWidget* widget = view.input_widget();
  nlohmann::json report = nlohmann::json::object();
  // A radio group is reported by its child buttons: item is the 1-based position of an active one
  // (the last active one, should several be), so the third child gives 3, and no active child
  // gives 0.
  if (view.control()->kind() == pf::ControlKind::kRadioGroup) {
    int item = 0;
    int index = 0;
    for (const auto& child : view.control()->children()) {
      ControlView* button = views.ViewOf(child.get());
      ++index;
      if (button && button->widget() && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button->widget()))) item = index;
    }
    report["item"] = item;
    return report;
  }
  // A view with no input widget reports an empty object.
  if (!widget) return report;
  // Shown is taken from the view's outer widget and enabled from its input widget.
  report["shown"] = gtk_widget_is_visible(view.widget()) ? true : false;
  report["enabled"] = gtk_widget_is_sensitive(widget) ? true : false;
  if (GTK_IS_ENTRY(widget)) {
    const std::string text = gtk_entry_get_text(GTK_ENTRY(widget));
    report["text"] = pf::IsControlSecret(view.control()) ? pf::MaskedText(text) : text;
    DescribeFirstRun(GTK_ENTRY(widget), report);
  } else if (GTK_IS_LABEL(widget)) {
    report["text"] = gtk_label_get_text(GTK_LABEL(widget));
  } else if (GTK_IS_TOGGLE_BUTTON(widget)) {
    report["checked"] = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) ? true : false;
  } else if (GTK_IS_COMBO_BOX(widget)) {
    // No active item, -1, is reported as 0, and the first item as 1.
    report["item"] = gtk_combo_box_get_active(GTK_COMBO_BOX(widget)) + 1;
  } else if (GTK_IS_RANGE(widget)) {
    // The range value is rounded, so 49.6 is reported as 50.
    report["value"] = std::lround(gtk_range_get_value(GTK_RANGE(widget)));
  } else if (GTK_IS_TREE_VIEW(widget)) {
    nlohmann::json rows = nlohmann::json::array();
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(widget));
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
      gchar* text = nullptr;
      GdkPixbuf* icon = nullptr;
      // Column 1 holds the row's icon and column 2 its text. Both come back as copies or
      // references of their own, released after the row is reported.
      gtk_tree_model_get(model, &row, 1, &icon, 2, &text, -1);
      rows.push_back({{"text", text ? text : ""},
                      {"icon", icon != nullptr},
                      {"selected", gtk_tree_selection_iter_is_selected(selection, &row) ? true : false}});
      g_free(text);
      if (icon) g_object_unref(icon);
    }
    report["rows"] = rows;
  }
  return report;
}

}  // namespace vantorel::host::gtk
