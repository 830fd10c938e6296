/*
 * Finds the labels of a window whose text does not fit the room GTK gave them. CutTexts walks the
 * whole widget tree from the toplevel, including internal children. Measure lays each drawable
 * label's text out afresh in its own font and attributes, then compares that size with the label's
 * allocation, collecting each overflow as a CutText.
 */
#include "host/gtk/text_room.h"

#include <algorithm>

namespace vantorel::host::gtk {
namespace {

void Measure(GtkLabel* label, std::vector<CutText>* cut) {
  const char* text = gtk_label_get_text(label);
  GtkWidget* widget = GTK_WIDGET(label);
  // A label with no text, or one that is not drawable, has nothing shown to measure.
  if (!text || !*text || !gtk_widget_is_drawable(widget)) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  const int room_width = allocation.width;
  const int room_height = allocation.height;

  // Text shortened with an ellipsis counts as fitting only when its whole text is its tooltip.
  // Otherwise it is measured like any other label.
  if (gtk_label_get_ellipsize(label) != PANGO_ELLIPSIZE_NONE &&
      pango_layout_is_ellipsized(gtk_label_get_layout(label))) {
    gchar* tooltip = gtk_widget_get_tooltip_text(widget);
    const bool whole_in_tooltip = tooltip && g_strcmp0(tooltip, text) == 0;
    g_free(tooltip);
    if (whole_in_tooltip) return;
  }
  // A fresh layout, without the label's ellipsis or width limit, gives the full size the text
  // needs.
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, text);
  if (PangoAttrList* attributes = gtk_label_get_attributes(label)) pango_layout_set_attributes(layout, attributes);
  const bool wraps = gtk_label_get_line_wrap(label);
  if (wraps) {
    // The width is kept at least one pixel. A 120-pixel-wide label wraps at 120 × PANGO_SCALE
    // Pango units.
    pango_layout_set_width(layout, std::max(1, room_width) * PANGO_SCALE);
    pango_layout_set_wrap(layout, gtk_label_get_line_wrap_mode(label));
  }
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  // A wrapping label is cut when a word is wider than it or its lines are taller than it.
  if (width > room_width || (wraps && height > room_height)) {
    cut->push_back({text, width, height, room_width, room_height});
  }
}

void Walk(GtkWidget* widget, gpointer data) {
  auto* cut = static_cast<std::vector<CutText>*>(data);
  // A hidden widget is skipped together with everything inside it.
  if (!gtk_widget_get_visible(widget)) return;
  if (GTK_IS_LABEL(widget)) Measure(GTK_LABEL(widget), cut);
  // Internal children too: a button's label, a frame's title.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Walk, data);
}

}  // namespace

std::vector<CutText> CutTexts(GtkWidget* toplevel) {
  std::vector<CutText> cut;
  Walk(toplevel, &cut);
  return cut;
}

}  // namespace vantorel::host::gtk
