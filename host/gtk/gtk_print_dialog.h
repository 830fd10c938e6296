#pragma once
// The print dialog as a GTK window: the printer (queue, or a chooser of the print server's
// printers; model, device URI) at the top, the pane
// chooser (the loaded panes by title, and "Summary" with every pane's summary rows), the shown
// pane's controls at their nib positions in its parent user pane, and the dialog's Cancel and
// Print buttons, Print being the window's default button. The controls are those of the
// scripted dialog's window (host/print_dialog_window.h); this class adds the GTK parts around
// them and does what choosing a pane, Print and Cancel mean, with one JSON event each.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "host/gtk/gtk_front_end.h"
#include "host/pane_host.h"
#include "host/print_dialog_window.h"
#include "host/script_events.h"

namespace vantorel::host::gtk {

struct PrinterDescription {
  std::string queue;       // empty without a printer
  std::string model;       // the PPD's model name
  std::string device_uri;
};
PrinterDescription DescribePrinter(const pf::PrintSession& session);

// Loads the panes of the chosen printer into the host (the old ones have been terminated);
// false with *error when it cannot, the dialog then holding no pane. *family: the new printer's.
using PrinterReload = std::function<bool(const std::string& printer, std::string* family, std::string* error)>;

// The chooser's entry for the summary; pane names never take this form.
inline constexpr char kSummaryEntry[] = "Summary";

class GtkPrintDialog {
 public:
  // The front end must be installed; the window is shown at once.
  GtkPrintDialog(GtkFrontEnd& front_end, PaneHost& host, ScriptEvents& events, const PrinterDescription& printer);
  ~GtkPrintDialog();
  GtkPrintDialog(const GtkPrintDialog&) = delete;
  GtkPrintDialog& operator=(const GtkPrintDialog&) = delete;

  // Initializes every loaded pane in a user pane of its own ("load" events), lists them in the
  // pane chooser and shows the first one. A pane that cannot serve the printer stays listed; its
  // user pane says why. When the window first gets its panes, the keyboard focus goes where a
  // GTK dialog puts it: on the shown pane's first control that takes it (Return then presses
  // Print unless that control is a push button), else on Print.
  void LoadPanes();

  // Makes the printer line a chooser of `printers`, `current` chosen. Choosing another one
  // closes the shown pane (a pane that refuses keeps the old printer), terminates the panes,
  // reloads and loads the new printer's panes, with a "printer" event.
  void OfferPrinters(const std::vector<std::string>& printers, const std::string& current,
                     const pf::PrintSession& session, PrinterReload reload);
  // Chooses the printer's entry; false when the printer stayed (the shown pane refused to
  // close, or the chooser has no such printer).
  bool ChoosePrinter(const std::string& printer);
  GtkComboBox* printer_chooser() const { return printer_chooser_ ? GTK_COMBO_BOX(printer_chooser_) : nullptr; }
  const std::string& printer() const { return printer_; }

  // What choosing an entry of the chooser does. false when the shown pane refused to close (its
  // alert said why): it stays shown and the chooser shows it again.
  bool ShowPane(const std::string& pane);
  bool ShowSummary();
  // Hides the shown pane (or the summary) without showing another; false when it refused.
  bool CloseShown();
  // The pane shown, kSummaryEntry, or empty.
  const std::string& shown() const { return shown_; }

  void SyncAll(SyncDirection direction);

  // The window has been mapped on the display.
  bool on_screen() const { return reported_shown_; }
  bool finished() const { return finished_; }
  bool printed() const { return printed_; }
  bool cancelled() const { return finished_ && !printed_; }

  WindowView& view() const;
  GtkWindow* toplevel() const { return view().toplevel(); }
  GtkComboBox* chooser() const { return GTK_COMBO_BOX(chooser_); }
  GtkTreeView* summary_list() const { return GTK_TREE_VIEW(summary_list_); }
  PrintDialogWindow& window() { return window_; }
  pf::ControlRef cancel_button() const;

 private:
  void BuildHeader(const PrinterDescription& printer);
  void BuildSummaryView();
  void ChooserShows(const std::string& entry);
  void PlaceInitialFocus();
  bool CloseShownPane();
  void FillSummary();
  void Print();
  void Cancel();
  static void OnChooserChanged(GtkComboBox* combo, gpointer self);
  static void OnPrinterChanged(GtkComboBox* combo, gpointer self);
  void ShowPrinter(const PrinterDescription& printer);
  void SwitchPrinter(const std::string& printer);
  static gboolean OnMapped(GtkWidget* widget, GdkEvent* event, gpointer self);
  static pf::OSStatus OnButtonHit(pf::EventHandlerCallRef next, pf::EventRef event, void* self);

  GtkFrontEnd& front_end_;
  PaneHost& host_;
  ScriptEvents& events_;
  PrintDialogWindow window_;
  GtkWidget* chooser_ = nullptr;
  GtkWidget* header_grid_ = nullptr;
  GtkWidget* printer_label_ = nullptr;
  GtkWidget* printer_chooser_ = nullptr;  // instead of printer_label_ when printers are offered
  GtkWidget* model_label_ = nullptr;
  GtkWidget* device_label_ = nullptr;
  std::string printer_;
  const pf::PrintSession* session_ = nullptr;
  PrinterReload reload_;
  GtkWidget* summary_ = nullptr;  // scrolled window around summary_list_
  GtkWidget* summary_list_ = nullptr;
  GtkTreeStore* summary_rows_ = nullptr;
  std::string shown_;
  bool choosing_ = false;  // the chooser is being set to what is shown
  bool finished_ = false;
  bool printed_ = false;
  bool reported_shown_ = false;
  bool focus_placed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantorel::host::gtk
