#pragma once
// The GTK print dialog window as a library of its own, loaded only when a window is really
// opened, so that print-dialog itself links no GTK library. Both sides are built from this tree
// by the same compiler: the table passes C++ references.
#include <iosfwd>
#include <string>

#include "host/gtk/gtk_print_dialog_run.h"

namespace vantorel::host::gtk {

// The library's file name, in pf::RunTimeModuleFolder().
inline constexpr char kWindowModuleFile[] = "vantorel-print-dialog-gtk.so";
// Its one exported function, returning the table below.
inline constexpr char kWindowModuleEntry[] = "VantorelPrintDialogWindowModule";
inline constexpr int kWindowModuleVersion = 2;

struct WindowModule {
  int version;  // kWindowModuleVersion
  bool (*open_display)();
  DialogOutcome (*run)(const GtkDialogOptions& options, PaneHost& host, pf::PrintSession& session, std::ostream& out,
              std::string* error);
};

using WindowModuleEntry = const WindowModule* (*)();

}  // namespace vantorel::host::gtk
