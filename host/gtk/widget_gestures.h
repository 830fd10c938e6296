#pragma once
// A person's gestures made on real GTK widgets, for the GUI script and the screenshots: clicks
// as GTK's own, keys as synthesized key-press events delivered the way the display would, so
// everything a person does goes through the same signal handlers.
#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/gtk/control_view.h"

namespace vantorel::host::gtk {

// A person can act on a widget that is shown and not dimmed (nor is anything around it).
bool CanActOn(GtkWidget* widget);

void ClickWidget(GtkWidget* widget);
// Gives `widget` the keyboard focus and presses one key (GDK keyval) in its window.
void PressKey(GtkWidget* widget, guint keyval, GdkModifierType state = static_cast<GdkModifierType>(0));
// Each character of the UTF-8 text as one key press.
void TypeText(GtkWidget* widget, std::string_view text);
// Puts `text` on the clipboard and pastes it into the field as its Paste key binding does.
void PasteText(GtkWidget* entry, const std::string& text);

// Clicks the button of a waiting dialog that gives `response`; false when it has none.
bool AnswerDialog(GtkDialog* dialog, int response);

// What the widgets of a view show, for a control report: {"shown":..,"enabled":..[,"text":..]
// [,"checked":..][,"item":..][,"value":..][,"rows":[..]]}; a radio group's "item" is its button
// that is on (0: none). A secret field's text is given as one bullet per character, as the
// model's report does.
nlohmann::json DescribeWidgets(ControlView& view, ViewHost& views);

}  // namespace vantorel::host::gtk
