/*
 * Builds the GTK print dialog's own parts around the toolkit's print window. These are a header
 * grid with the printer, model, device and a pane chooser; a summary list laid over the pane area;
 * and hit handlers on Print and Cancel that end the dialog. The pane chooser switches between the
 * panes' user panes and the summary through ShowPane, ShowSummary and CloseShownPane. shown_ names
 * what is showing, and choosing_ mutes the choosers' handlers while the code sets them itself.
 * Once OfferPrinters has supplied a printer list and a reload function, choosing another printer
 * closes the shown pane, terminates the panes, reloads them and lists the new ones. Print and
 * Cancel each write one event and set finished_, so only the first of them counts.
 */
#include "host/gtk/gtk_print_dialog.h"

#include <algorithm>

#include "host/print_dialog_panes.h"

namespace vantorel::host::gtk {
namespace {

enum { kSummaryTitleColumn, kSummaryValueColumn };

// Pixels left free between the summary's bottom and the Print button's top.
constexpr std::int16_t kSummaryGap = 10;  // between the summary and the buttons

// A name ("Device:") in the dimmed style of GTK's dialogs, or the value beside it.
GtkWidget* HeaderLabel(const std::string& text, bool name) {
  // Names are dimmed and right-aligned against their values; values are left-aligned.
  GtkWidget* label = gtk_label_new(nullptr);
  if (name) {
    gtk_label_set_text(GTK_LABEL(label), text.c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(label), GTK_STYLE_CLASS_DIM_LABEL);
  } else {
    // Plain text, out of the Tab chain; a long value (a device URI) keeps the window's width:
    // its middle gives way, and the whole of it is the tooltip.
    gtk_label_set_text(GTK_LABEL(label), text.c_str());
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
    // A width and maximum width of one character keep the label's natural width small, so the
    // grid's horizontal expansion, not the text, decides how wide it is.
    gtk_label_set_width_chars(GTK_LABEL(label), 1);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
  }
  gtk_label_set_xalign(GTK_LABEL(label), name ? 1.0f : 0.0f);
  return label;
}

void ShowValue(GtkWidget* label, const std::string& text) {
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
  // The full text becomes the tooltip, so an ellipsized value can still be read; an empty value
  // gets no tooltip.
  gtk_widget_set_tooltip_text(label, text.empty() ? nullptr : text.c_str());
}

// Where the panes' user panes are: the summary takes the same place.
pf::Rect PaneAreaBounds(pf::WindowRef window, pf::ControlRef print_button) {
  // Without a user pane the area starts at 20,20. An empty width is filled to the root's width
  // less the left margin, e.g. root right 500 and left 20 give right 480. The bottom stops
  // kSummaryGap above Print, or falls back to 200 pixels tall.
  pf::Rect area{20, 20, 0, 0};
  for (const auto& child : window->root()->children()) {
    if (child->kind() == pf::ControlKind::kUserPane) {
      area = child->bounds();
      break;
    }
  }
  if (area.right <= area.left) area.right = static_cast<std::int16_t>(window->root()->bounds().right - area.left);
  if (print_button) area.bottom = static_cast<std::int16_t>(print_button->bounds().top - kSummaryGap);
  if (area.bottom <= area.top) area.bottom = static_cast<std::int16_t>(area.top + 200);
  return area;
}

}  // namespace

// Fields stay empty without a printer or a PPD; the model prefers the PPD's modelname, then its
// nickname.
PrinterDescription DescribePrinter(const pf::PrintSession& session) {
  PrinterDescription printer;
  if (session.printer()) {
    printer.queue = session.printer()->id;
    printer.device_uri = session.printer()->device_uri;
  }
  if (const ppd_file_t* ppd = session.ppd()) {
    printer.model = ppd->modelname ? ppd->modelname : (ppd->nickname ? ppd->nickname : "");
  }
  return printer;
}

GtkPrintDialog::GtkPrintDialog(GtkFrontEnd& front_end, PaneHost& host, ScriptEvents& events,
                               const PrinterDescription& printer)
    : front_end_(front_end), host_(host), events_(events) {
  // Alerts and modal windows go in front of the print window while this dialog lives; the
  // destructor clears it again.
  front_end_.set_main_window(toplevel());
  BuildHeader(printer);
  BuildSummaryView();
  // Closing the window from the window manager clicks Cancel, so it goes through the same hit
  // handlers as a person's click.
  view().set_close_request([this] { pf::ClickControl(cancel_button()); });
  // Mapping reports the window as shown, once; see OnMapped.
  g_signal_connect(toplevel(), "map-event", G_CALLBACK(OnMapped), this);
  static const pf::EventTypeSpec kHit[] = {{pf::kEventClassControl, pf::kEventControlHit}};
  // Installed before the panes' own handlers, so the panes see the hit on Print first.
  pf::InstallControlEventHandler(window_.print_button(), OnButtonHit, 1, kHit, this, nullptr);
  pf::InstallControlEventHandler(cancel_button(), OnButtonHit, 1, kHit, this, nullptr);
}

// alive_ is cleared first, so hit tasks still queued on the run loop do nothing. The close request
// is taken off only if the window still has its view. The summary store's own reference, from
// gtk_tree_store_new, is released here.
GtkPrintDialog::~GtkPrintDialog() {
  *alive_ = false;
  front_end_.set_main_window(nullptr);
  if (WindowView* view = front_end_.ViewOfWindow(window_.window())) view->set_close_request(nullptr);
  if (summary_rows_) g_object_unref(summary_rows_);
}

// Dereferences without a check: the print window must already have its WindowView, which it gets
// when first shown.
WindowView& GtkPrintDialog::view() const { return *front_end_.ViewOfWindow(window_.window()); }

pf::ControlRef GtkPrintDialog::cancel_button() const {
  pf::ControlRef button = nullptr;
  pf::GetWindowCancelButton(window_.window(), &button);
  return button;
}

void GtkPrintDialog::BuildHeader(const PrinterDescription& printer) {
  GtkWidget* grid = header_grid_ = gtk_grid_new();
  gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
  gtk_grid_set_column_spacing(GTK_GRID(grid), 8);
  gtk_widget_set_margin_start(grid, 20);
  gtk_widget_set_margin_end(grid, 20);
  gtk_widget_set_margin_top(grid, 12);
  // Pointers to the three member labels let one loop create rows 0..2: Printer, Model, Device. Row
  // 3 holds the pane chooser.
  GtkWidget** values[] = {&printer_label_, &model_label_, &device_label_};
  const char* labels[] = {"Printer:", "Model:", "Device:"};
  for (int row = 0; row < 3; ++row) {
    gtk_grid_attach(GTK_GRID(grid), HeaderLabel(labels[row], true), 0, row, 1, 1);
    *values[row] = HeaderLabel("", false);
    gtk_widget_set_hexpand(*values[row], TRUE);
    gtk_grid_attach(GTK_GRID(grid), *values[row], 1, row, 1, 1);
  }
  ShowPrinter(printer);
  chooser_ = gtk_combo_box_text_new();
  gtk_widget_set_halign(chooser_, GTK_ALIGN_START);
  gtk_grid_attach(GTK_GRID(grid), HeaderLabel("Pane:", true), 0, 3, 1, 1);
  gtk_grid_attach(GTK_GRID(grid), chooser_, 1, 3, 1, 1);
  g_signal_connect(chooser_, "changed", G_CALLBACK(OnChooserChanged), this);
  GtkWidget* rule = gtk_separator_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_box_pack_start(view().header(), grid, FALSE, FALSE, 0);
  gtk_box_pack_start(view().header(), rule, FALSE, FALSE, 0);
  gtk_widget_show_all(GTK_WIDGET(view().header()));
}

void GtkPrintDialog::ShowPrinter(const PrinterDescription& printer) {
  // printer_ follows the description's queue name. After OfferPrinters has replaced the printer
  // label with a chooser, only the model and device rows change here.
  printer_ = printer.queue;
  if (printer_label_) {
    ShowValue(printer_label_, printer.queue.empty() ? "(no printer)" : printer.queue);
  }
  ShowValue(model_label_, printer.model);
  ShowValue(device_label_, printer.device_uri);
}

// The first call swaps the printer label in row 0, column 1 for a combo box; later calls only
// refill it. choosing_ holds during the refill, so emptying the chooser and selecting current do
// not reach SwitchPrinter. A current name not in the list leaves no entry active.
void GtkPrintDialog::OfferPrinters(const std::vector<std::string>& printers, const std::string& current,
                                   const pf::PrintSession& session, PrinterReload reload) {
  session_ = &session;
  reload_ = std::move(reload);
  if (!printer_chooser_) {
    printer_chooser_ = gtk_combo_box_text_new();
    gtk_widget_set_halign(printer_chooser_, GTK_ALIGN_START);
    gtk_container_remove(GTK_CONTAINER(header_grid_), printer_label_);  // destroys it
    printer_label_ = nullptr;
    gtk_grid_attach(GTK_GRID(header_grid_), printer_chooser_, 1, 0, 1, 1);
    g_signal_connect(printer_chooser_, "changed", G_CALLBACK(OnPrinterChanged), this);
    gtk_widget_show(printer_chooser_);
  }
  choosing_ = true;
  gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(printer_chooser_));
  for (const std::string& name : printers) {
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(printer_chooser_), name.c_str(), name.c_str());
  }
  gtk_combo_box_set_active_id(printer_chooser(), current.c_str());
  choosing_ = false;
}

void GtkPrintDialog::OnPrinterChanged(GtkComboBox* combo, gpointer data) {
  auto* self = static_cast<GtkPrintDialog*>(data);
  if (self->choosing_) return;
  // The id is null when no entry is active, e.g. right after the chooser was emptied.
  if (const gchar* id = gtk_combo_box_get_active_id(combo)) self->SwitchPrinter(id);
}

// True only if the chooser has the entry and the switch took effect. A pane that refuses to close
// resets the chooser and leaves printer_ unchanged, so the result is false. Choosing the printer
// already shown returns true.
bool GtkPrintDialog::ChoosePrinter(const std::string& printer) {
  // As a person chooses it: the chooser's entry, whose handler switches.
  if (!printer_chooser_ || !gtk_combo_box_set_active_id(printer_chooser(), printer.c_str())) return false;
  return printer_ == printer;
}

// Does nothing for the current printer or without a reload function. If the shown pane refuses to
// close, the chooser is quietly put back on the current printer.
void GtkPrintDialog::SwitchPrinter(const std::string& printer) {
  if (printer == printer_ || !reload_) return;
  if (!CloseShownPane()) {
    choosing_ = true;
    gtk_combo_box_set_active_id(printer_chooser(), printer_.c_str());
    choosing_ = false;
    return;
  }
  // The old printer's panes go, and their controls with their user panes.
  host_.Terminate();
  window_.RemovePaneAreas();
  // The pane chooser is emptied muted, so its handler does not react to the lost entries.
  choosing_ = true;
  gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(chooser_));
  choosing_ = false;
  std::string family;
  std::string error;
  const bool loaded = reload_(printer, &family, &error);
  // The header is described from the session as reloaded. printer_ is then set to the requested
  // name, overriding the queue name ShowPrinter stored, so later comparisons use the name that was
  // asked for.
  ShowPrinter(DescribePrinter(*session_));
  printer_ = printer;
  // A printer whose panes could not be loaded cannot be printed to, and the old one is gone:
  // Print stays dimmed until a printer loads.
  loaded ? pf::EnableControl(window_.print_button()) : pf::DisableControl(window_.print_button());
  // One event per switch, with the reload's error only when loading failed.
  nlohmann::json event = {{"event", "printer"}, {"printer", printer}, {"family", family}};
  if (!loaded) event["error"] = error;
  events_.Write(event);
  // Relists the panes and shows one; initial focus is placed only on the first load.
  LoadPanes();
}

void GtkPrintDialog::BuildSummaryView() {
  // Two string columns, a tree rather than a flat list: one heading row per pane, with its
  // settings as child rows.
  summary_rows_ = gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_STRING);
  summary_list_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(summary_rows_));
  const char* headings[] = {"Setting", "Value"};
  for (int column = 0; column < 2; ++column) {
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    GtkTreeViewColumn* view_column =
        gtk_tree_view_column_new_with_attributes(headings[column], text, "text", column, nullptr);
    // Only the value column takes extra width.
    gtk_tree_view_column_set_expand(view_column, column == 1);
    gtk_tree_view_append_column(GTK_TREE_VIEW(summary_list_), view_column);
  }
  summary_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(summary_), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(summary_), summary_list_);
  // Sized and placed over the pane area. Only the inner list is shown, so the summary stays hidden
  // until ShowSummary shows the scrolled window.
  const pf::Rect area = PaneAreaBounds(window_.window(), window_.print_button());
  gtk_widget_set_size_request(summary_, area.right - area.left, area.bottom - area.top);
  gtk_fixed_put(view().fixed(), summary_, area.left, area.top);
  gtk_widget_show(summary_list_);
}

void GtkPrintDialog::LoadPanes() {
  InitializePanesInDialog(host_, window_, events_);
  std::string first_listed;
  for (const PaneRecord& record : host_.records()) {
    // Only panes that are loaded, or that have a pane area, are listed. A pane with an area that
    // did not load is still listed, so its area can say why. Titles fall back to the pane name.
    if (!host_.Find(record.pane) && !window_.HasPaneArea(record.pane)) continue;
    const std::string& title = record.title.empty() ? record.pane : record.title;
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(chooser_), record.pane.c_str(), title.c_str());
    if (first_listed.empty()) first_listed = record.pane;
  }
  // The summary entry is always the last one.
  gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(chooser_), kSummaryEntry, kSummaryEntry);
  // The first loaded pane is shown, else the first listed one, else the summary.
  if (!host_.panes().empty()) {
    ShowPane(host_.panes().front()->name());
  } else if (!first_listed.empty()) {
    ShowPane(first_listed);  // says why it cannot serve the printer
  } else {
    ShowSummary();
  }
  if (!focus_placed_) PlaceInitialFocus();
}

void GtkPrintDialog::PlaceInitialFocus() {
  // Set first, so later loads after a printer switch leave the focus alone.
  focus_placed_ = true;
  pf::Window* window = window_.window();
  const pf::Control* chosen = window->focus();  // a field the pane put the focus in
  if (chosen && chosen->visible()) {
    if (ControlView* view = front_end_.ViewOf(chosen); view && view->input_widget()) {
      gtk_widget_grab_focus(view->input_widget());
      return;
    }
  }
  // The shown pane's controls in the order GTK's Tab goes through them: by their middles top to
  // bottom, then left to right.
  std::vector<const pf::Control*> controls;
  // Collects depth-first every control under each visible top-level user pane, hidden inner
  // controls included; widget checks below skip those.
  for (const auto& child : window->root()->children()) {
    if (child->kind() != pf::ControlKind::kUserPane || !child->visible()) continue;
    std::vector<const pf::Control*> pending = {child.get()};
    while (!pending.empty()) {
      const pf::Control* control = pending.back();
      pending.pop_back();
      controls.push_back(control);
      for (const auto& inner : control->children()) pending.push_back(inner.get());
    }
  }
  // The sum of top and bottom stands in for the middle, with no halving: bounds 10..30 give 40.
  // Ties go to the smaller left, and stable_sort keeps the collection order for exact ties.
  const auto middle = [](const pf::Control* c) { return c->bounds().top + c->bounds().bottom; };
  std::stable_sort(controls.begin(), controls.end(), [&middle](const pf::Control* a, const pf::Control* b) {
    return middle(a) != middle(b) ? middle(a) < middle(b) : a->bounds().left < b->bounds().left;
  });
  for (const pf::Control* control : controls) {
    ControlView* view = front_end_.ViewOf(control);
    GtkWidget* widget = view ? view->input_widget() : nullptr;
    if (!widget || !gtk_widget_is_visible(widget) || !gtk_widget_is_sensitive(widget)) continue;
    // child_focus moves the focus into the first part of the widget that takes it and reports
    // whether it did; the first success ends the search.
    if (gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD)) return;
  }
  // With no focusable control, Print gets the focus if it has a widget.
  if (ControlView* print = front_end_.ViewOf(window_.print_button()); print && print->widget()) {
    gtk_widget_grab_focus(print->widget());
  }
}

void GtkPrintDialog::ChooserShows(const std::string& entry) {
  choosing_ = true;
  // An empty entry passes nullptr, leaving no entry active; choosing_ keeps OnChooserChanged from
  // reacting.
  gtk_combo_box_set_active_id(chooser(), entry.empty() ? nullptr : entry.c_str());
  choosing_ = false;
}

void GtkPrintDialog::OnChooserChanged(GtkComboBox* combo, gpointer data) {
  auto* self = static_cast<GtkPrintDialog*>(data);
  if (self->choosing_) return;
  const gchar* id = gtk_combo_box_get_active_id(combo);
  if (!id) return;
  const std::string entry(id);
  if (entry == kSummaryEntry) {
    self->ShowSummary();
  } else {
    self->ShowPane(entry);
  }
}

// The summary is simply hidden. A pane is asked to close, and a missing status counts as 0. A
// nonzero status keeps it shown, the event is still written, and the chooser is put back on it.
bool GtkPrintDialog::CloseShownPane() {
  if (shown_.empty()) return true;
  if (shown_ == kSummaryEntry) {
    gtk_widget_hide(summary_);
  } else {
    const OSStatus status = host_.Close(shown_).value_or(0);
    events_.Close(shown_, status);
    if (status != 0) {
      ChooserShows(shown_);  // the pane keeps the user; its alert says why
      return false;
    }
    window_.ShowPaneArea(shown_, false);
  }
  shown_.clear();
  return true;
}

// False when the pane is neither loaded nor has an area, or when the shown one will not close.
// Asking for the shown pane only puts the chooser back on it. The open event is written only for
// loaded panes.
bool GtkPrintDialog::ShowPane(const std::string& pane) {
  const bool available = host_.Find(pane) != nullptr;
  if (!available && !window_.HasPaneArea(pane)) return false;
  if (pane == shown_) {
    ChooserShows(shown_);
    return true;
  }
  if (!CloseShownPane()) return false;
  shown_ = pane;
  window_.ShowPaneArea(pane, true);
  ChooserShows(pane);
  if (available) events_.Open(pane, host_.Open(pane).value_or(0));
  return true;
}

// Refilled each time it is shown, so it reflects the panes' current settings.
bool GtkPrintDialog::ShowSummary() {
  if (shown_ == kSummaryEntry) return true;
  if (!CloseShownPane()) return false;
  shown_ = kSummaryEntry;
  FillSummary();
  gtk_widget_show(summary_);
  ChooserShows(kSummaryEntry);
  return true;
}

// Closes whatever is shown and leaves the chooser with no entry active; false when a pane refuses
// to close.
bool GtkPrintDialog::CloseShown() {
  if (!CloseShownPane()) return false;
  ChooserShows("");
  return true;
}

// Each pane summary is also written as an event. Its heading uses the loaded pane's title, else
// the pane name. Titles without a matching summary value get an empty value: 3 titles and 2 values
// leave the third blank.
void GtkPrintDialog::FillSummary() {
  gtk_tree_store_clear(summary_rows_);
  for (const PaneSummary& summary : host_.Summary()) {
    events_.Summary(summary);
    const LoadedPane* pane = host_.Find(summary.pane);
    const std::string title = pane && !pane->record().title.empty() ? pane->record().title : summary.pane;
    GtkTreeIter heading;
    gtk_tree_store_append(summary_rows_, &heading, nullptr);
    gtk_tree_store_set(summary_rows_, &heading, kSummaryTitleColumn, title.c_str(), -1);
    for (std::size_t i = 0; i < summary.titles.size(); ++i) {
      GtkTreeIter row;
      gtk_tree_store_append(summary_rows_, &row, &heading);
      const std::string value = i < summary.summaries.size() ? summary.summaries[i] : std::string();
      gtk_tree_store_set(summary_rows_, &row, kSummaryTitleColumn, summary.titles[i].c_str(), kSummaryValueColumn,
                         value.c_str(), -1);
    }
  }
  // Every heading is expanded so all settings are visible at once.
  gtk_tree_view_expand_all(summary_list());
}

void GtkPrintDialog::SyncAll(SyncDirection direction) {
  SyncPanesInDialog(host_, events_, direction);
}

// Controls are copied into the settings before the print event is written.
void GtkPrintDialog::Print() {
  if (finished_) return;
  SyncAll(kSyncControlsToSettings);
  events_.Write({{"event", "print"}});
  finished_ = printed_ = true;
}

void GtkPrintDialog::Cancel() {
  if (finished_) return;
  events_.Write({{"event", "cancel"}});
  finished_ = true;
}

// Returns eventNotHandledErr so the hit goes on to the other handlers, the panes' among them. The
// task carries its own copy of alive_, so it can still check it after the dialog is gone.
pf::OSStatus GtkPrintDialog::OnButtonHit(pf::EventHandlerCallRef, pf::EventRef event, void* data) {
  auto* self = static_cast<GtkPrintDialog*>(data);
  pf::ControlRef control = nullptr;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof control, nullptr,
                        &control);
  const bool print = control == self->window_.print_button();
  // After the hit's dispatch has ended: the panes' handlers have all seen it by then.
  pf::RunLoop::Main().Post([self, print, alive = self->alive_] {
    if (!*alive) return;
    print ? self->Print() : self->Cancel();
  });
  return pf::eventNotHandledErr;
}

// FALSE lets other map-event handlers run; the shown event is written only on the first mapping.
gboolean GtkPrintDialog::OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkPrintDialog*>(data);
  if (!self->reported_shown_) {
    self->reported_shown_ = true;
    self->events_.Write({{"event", "window"}, {"title", self->window_.window()->title()}, {"shown", true}});
  }
  return FALSE;
}

}  // namespace vantorel::host::gtk
