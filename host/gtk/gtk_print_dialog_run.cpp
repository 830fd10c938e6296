/*
 * Runs the GTK print dialog in one of three ways: played by a GUI script read from a file or
 * standard input, pictured into a screenshot folder, or driven by the main run loop until the
 * person prints or cancels. The panes are loaded first. The GLib run loop and the GTK front end
 * stay installed for the whole call. A printer chooser is offered when the session has a
 * print-server printer and a reload function. The panes are terminated inside the dialog's scope,
 * before the window is destroyed.
 */
#include "host/gtk/gtk_print_dialog_run.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "host/gtk/glib_wait_backend.h"
#include "host/gtk/gtk_front_end.h"
#include "host/gtk/gtk_print_dialog.h"
#include "host/gtk/gui_script_player.h"
#include "host/gtk/screenshots.h"
#include "host/cups_printers.h"
#include "host/script_front_end.h"
#include "host/settings_json.h"

namespace vantorel::host::gtk {

bool OpenDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Both variables unset or empty means there is no display, and GTK is not asked to initialize.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  return gtk_init_check(nullptr, nullptr) != FALSE;
}

DialogOutcome RunGtkPrintDialog(const GtkDialogOptions& options, PaneHost& host, pf::PrintSession& session,
                                std::ostream& out, std::string* error) {
  // A failing load returns before any script is opened or any window is built; the load function
  // sets *error.
  if (options.run.load && !options.run.load(error)) return DialogOutcome::kFailed;
  std::ifstream script_file;
  std::istream* script = nullptr;
  if (options.gui_script) {
    if (*options.gui_script == "-") {
      script = &std::cin;
    } else {
      script_file.open(*options.gui_script);
      if (!script_file) {
        *error = "cannot read the script " + QuotedForMessage(options.gui_script->string());
        return DialogOutcome::kFailed;
      }
      script = &script_file;
    }
  }

  GlibRunLoopInstallation glib_run_loop;
  GtkFrontEnd front_end;
  FrontEndInstallation installation(front_end);
  ScriptEvents events(out);
  bool ok = true;
  DialogOutcome outcome = DialogOutcome::kFailed;
  {
    // The inner scope destroys the dialog before front_end, installation and glib_run_loop, which
    // were built before it.
    GtkPrintDialog dialog(front_end, host, events, DescribePrinter(session));
    GtkFrontEnd::Listener listener;
    listener.alert_shown = [&events](const pf::AlertSpec& alert) { events.Alert(alert); };
    front_end.set_listener(std::move(listener));
    // A printer of the print server: the others can be chosen instead.
    std::vector<CupsDestination> printers;
    std::string unlisted;
    // A failing listing of the print server only leaves the printer line a plain label; it is not
    // an error.
    if (!options.ppd_file && session.printer() && options.run.reload && ListCupsDestinations(&printers, &unlisted)) {
      std::vector<std::string> names;
      for (const CupsDestination& printer : printers) names.push_back(printer.name);
      dialog.OfferPrinters(names, session.printer()->id, session, options.run.reload);
    }
    dialog.LoadPanes();
    if (script) {
      GuiScriptPlayer(dialog, front_end, host, events, *script).Play();
    } else if (options.screenshot_folder) {
      ok = ScreenshotTaker(dialog, front_end, host, events, options.run.family, *options.screenshot_folder).Take(error);
    } else {
      pf::RunLoop::Main().Run([&dialog] { return dialog.finished(); });
    }
    // When the screenshots fail, outcome stays kFailed, with *error set by Take.
    if (ok) {
      outcome = dialog.printed() ? DialogOutcome::kPrinted
                : dialog.cancelled() ? DialogOutcome::kCancelled
                                     : DialogOutcome::kLeftOpen;
    }
    // The alert listener is removed before the panes are terminated, so alerts shown from then on
    // are not written as events.
    front_end.set_listener({});
    // While the window still holds the panes' controls.
    host.Terminate();
  }
  return outcome;
}

}  // namespace vantorel::host::gtk
