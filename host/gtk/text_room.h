#pragma once
// Whether the texts of a window fit where they are shown: each label drawn in the window is
// measured with Pango in its own font against the width (and, when it wraps, the height) GTK
// gave it. A label that gives way on purpose (ellipsised with its whole text as its tooltip)
// counts as fitting.
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace vantorel::host::gtk {

struct CutText {
  std::string text;
  int width = 0;   // what the text needs
  int height = 0;
  int allotted_width = 0;
  int allotted_height = 0;
};

std::vector<CutText> CutTexts(GtkWidget* toplevel);

}  // namespace vantorel::host::gtk
