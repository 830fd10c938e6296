// The print dialog window's header in this process, on the tests' Xvfb display: the printer,
// model and device are plain labels outside the Tab chain, and a long device URI gives way in
// its middle (the whole of it in the tooltip) instead of widening the window.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <sstream>
#include <string>
#include <vector>

#include "gtk_display.h"
#include "host/gtk/glib_wait_backend.h"
#include "host/gtk/gtk_front_end.h"
#include "host/gtk/gtk_print_dialog.h"
#include "host/gtk/text_room.h"
#include "host/pane_host.h"
#include "host/script_events.h"
#include "host/script_front_end.h"

namespace gtk_test {
namespace {

using namespace vantorel::host::gtk;

// One label of the header as CollectLabels records it. ellipsized says whether Pango actually
// shortened the laid-out text, while middle_gives_way only says the label is set to shorten in its
// middle, whether or not it needed to.
struct HeaderLabel {
  std::string text;
  std::string tooltip;
  bool takes_focus = false;
  bool selectable = false;
  bool ellipsized = false;
  bool middle_gives_way = false;
};

// The window's allocated width once settled, the header's labels in widget-tree order, and
// CutTexts of the whole toplevel, which the test expects to be empty.
struct ShownHeader {
  int window_width = 0;
  std::vector<HeaderLabel> labels;
  std::vector<CutText> cut;
};

// Depth-first walk that records labels and descends into containers. A combo box is not descended,
// so the text it shows inside is not taken for a header label.
void CollectLabels(GtkWidget* widget, std::vector<HeaderLabel>* out) {
  if (GTK_IS_LABEL(widget)) {
    GtkLabel* label = GTK_LABEL(widget);
    // The tooltip comes back as a newly allocated string or null; null is recorded as "", and the
    // string is freed once copied.
    gchar* tooltip = gtk_widget_get_tooltip_text(widget);
    out->push_back({gtk_label_get_text(label), tooltip ? tooltip : "", gtk_widget_get_can_focus(widget) != FALSE,
                    gtk_label_get_selectable(label) != FALSE,
                    pango_layout_is_ellipsized(gtk_label_get_layout(label)) != FALSE,
                    gtk_label_get_ellipsize(label) == PANGO_ELLIPSIZE_MIDDLE});
    g_free(tooltip);
  } else if (GTK_IS_CONTAINER(widget) && !GTK_IS_COMBO_BOX(widget)) {
    // The returned list is new and freed below; the child widgets themselves are not owned here.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c; c = c->next) CollectLabels(GTK_WIDGET(c->data), out);
    g_list_free(children);
  }
}

// The dialog without panes for a printer with this device URI, as it is once shown.
ShownHeader ShowHeader(const std::string& device_uri) {
  ShownHeader shown;
  // The run loop, front end, session, pane host and event writer all outlive the inner block, so
  // the dialog is destroyed while they still exist and before ResetToolkit runs.
  GlibRunLoopInstallation run_loop;
  GtkFrontEnd front_end;
  vantorel::host::FrontEndInstallation installation(front_end);
  pf::PrintSession session;
  vantorel::host::PaneHost host(session);
  std::ostringstream out;
  vantorel::host::ScriptEvents events(out);
  {
    GtkPrintDialog dialog(front_end, host, events, {"orvex_sample", "Orvex MX-4170", device_uri});
    dialog.LoadPanes();
    GtkWidget* toplevel = GTK_WIDGET(dialog.toplevel());
    // Waits up to 5 seconds for the window to be mapped, then runs another 0.3 seconds with a
    // predicate that never holds, so pending sizing and drawing happen before the width is read.
    pf::RunLoop::Main().Run([toplevel] { return gtk_widget_get_mapped(toplevel) != FALSE; }, 5.0);
    pf::RunLoop::Main().Run([] { return false; }, 0.3);
    shown.window_width = gtk_widget_get_allocated_width(toplevel);
    // Labels are taken from the header alone, while the cut texts below cover the whole window.
    CollectLabels(GTK_WIDGET(front_end.ViewOfWindow(dialog.window().window())->header()), &shown.labels);
    shown.cut = CutTexts(toplevel);
  }
  pf::ResetToolkit();
  return shown;
}

TEST(PrintDialogHeader, PlainLabelsAndALongDeviceUriKeepTheWindowsWidth) {
  if (!OpenTestDisplay()) GTEST_SKIP() << "no Xvfb display to show windows on";
  const std::string short_uri = "ipp://127.0.0.1/ipp/print";
  std::string long_uri = "ipp://127.0.0.1/ipp/print/";
  while (long_uri.size() < 300) long_uri += "queue-" + std::to_string(long_uri.size()) + "/";
  long_uri.resize(300);

  const ShownHeader usual = ShowHeader(short_uri);
  const ShownHeader long_one = ShowHeader(long_uri);
  // Makes sure a real width was measured, so the equality below does not compare two equally empty
  // widths.
  ASSERT_GT(usual.window_width, 1);
  EXPECT_EQ(long_one.window_width, usual.window_width);

  for (const ShownHeader* shown : {&usual, &long_one}) {
    // The streamed message is built only when the expectation fails, so front() is read only when
    // cut has elements.
    EXPECT_TRUE(shown->cut.empty()) << shown->cut.size() << " cut texts, the first: " << shown->cut.front().text;
    bool device_seen = false;
    for (const HeaderLabel& label : shown->labels) {
      EXPECT_FALSE(label.takes_focus) << label.text << " is in the Tab chain";
      EXPECT_FALSE(label.selectable) << label.text;
      if (label.tooltip.rfind("ipp://", 0) != 0) continue;
      device_seen = true;
      EXPECT_EQ(label.tooltip, shown == &usual ? short_uri : long_uri) << "the whole URI in the tooltip";
      // Both labels are set to shorten in the middle, but only the 300-character URI lacks room,
      // so only it is actually ellipsized.
      EXPECT_EQ(label.ellipsized, shown == &long_one);
      EXPECT_TRUE(label.middle_gives_way) << "the scheme, host and the queue's end stay readable";
    }
    EXPECT_TRUE(device_seen) << "no label shows the device";
  }
}

}  // namespace
}  // namespace gtk_test
