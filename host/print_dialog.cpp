#include "host/print_dialog.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>

#include "host/cups_job.h"
#include "host/cups_printers.h"
#include "host/host_panes.h"
#include "host/host_paths.h"
#include "host/pane_host.h"
#include "host/pane_status.h"
#include "host/print_dialog_panes.h"
#include "host/print_dialog_window.h"
#include "host/scripted_print_dialog.h"
#include "host/settings_json.h"
#include "platform/core/text_encoding.h"
#include "platform/core/config.h"
#include "platform/prefs/preferences.h"

namespace vantorel::host {
namespace {

// The mounts of this machine, for JobExposureWarning; empty when they cannot be read.
std::string ReadProcMounts() {
  std::ifstream mounts("/proc/mounts");
  return std::string(std::istreambuf_iterator<char>(mounts), std::istreambuf_iterator<char>());
}

using Json = nlohmann::json;

std::string FourCharacterCode(OSType code) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text.push_back(static_cast<char>((code >> shift) & 0xFF));
  return text;
}

Json LoadEvent(const PaneRecord& record) {
  Json event = {{"event", "load"},
                {"pane", record.pane},
                {"bundle", record.bundle_identifier},
                {"kind", record.kind},
                {"title", record.title},
                {"creator", FourCharacterCode(record.creator)},
                {"max_horizontal", record.max_horizontal},
                {"max_vertical", record.max_vertical},
                {"prologue", record.prologue}};
  event["initialize"] = record.initialize ? Json(*record.initialize) : Json(nullptr);
  if (const std::optional<std::string> reason = UnavailableReason(record)) event["reason"] = *reason;
  return event;
}

constexpr char kNoDisplay[] = "no display";

// Why no window can be shown: "no display" when none is named, else the display that would not
// open.
std::string DisplayProblem() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* name = std::getenv(variable);
    if (name && *name) return "cannot open the display " + QuotedForMessage(name);
  }
  return kNoDisplay;
}

// A preferences folder of the run's own, holding a copy of the user's preference files, for a
// run whose clicks must not reach the user's preferences (--screenshot). Removed with the object.
class PrivatePreferences {
 public:
  PrivatePreferences() = default;
  ~PrivatePreferences() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivatePreferences(const PrivatePreferences&) = delete;
  PrivatePreferences& operator=(const PrivatePreferences&) = delete;

  // Makes the folder, copies the files of the current preferences folder into it and makes it
  // the preferences folder; false with *error when the folder cannot be made.
  bool Take(std::string* error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "print-dialog-prefs.XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
      *error = "cannot make a private preferences folder for --screenshot";
      return false;
    }
    folder_ = pattern;
    const std::filesystem::path user = pf::PreferencesRoot();
    // A folder that is not there or cannot be read: the pictures start from no preferences.
    for (const auto& entry : std::filesystem::directory_iterator(user, ec)) {
      std::error_code copy_failed;
      if (entry.is_regular_file(copy_failed)) {
        std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename(), copy_failed);
      }
    }
    pf::SetPreferencesRoot(folder_.string());
    return true;
  }

 private:
  std::filesystem::path folder_;
};

// Without a window: every pane in a parent user pane of its own, as in the dialog, then a
// reading and a writing Sync, the panes ending while the window still holds their controls.
void RunWithoutWindow(PaneHost& host, std::ostream& out) {
  PrintDialogWindow dialog;
  InitializePanesInDialog(host, dialog, [&out](const PaneRecord& record) {
    out << DumpJsonLine(LoadEvent(record)) << "\n";
  });
  for (SyncDirection direction : {kSyncSettingsToControls, kSyncControlsToSettings}) {
    for (const PaneStatus& result : host.Sync(direction)) {
      out << DumpJsonLine({{"event", "sync"}, {"pane", result.pane}, {"direction", direction},
                           {"status", result.status}})
          << "\n";
    }
  }
  host.Terminate();
}

bool ApplyConfiguration(const PrintDialogOptions& options, std::string* error) {
  const std::optional<std::filesystem::path> file = options.config ? options.config : DefaultConfigFile();
  if (file) {
    std::string reason;
    std::optional<pf::Config> config = pf::Config::Load(file->string(), &reason);
    if (!config) {
      *error = "configuration " + QuotedForMessage(file->string()) + ": " + reason;
      return false;
    }
    if (auto encoding = config->Get("system-encoding"); encoding && !pf::TextEncodingFromName(*encoding)) {
      *error = "configuration " + QuotedForMessage(file->string()) + ": unknown system-encoding " + QuotedForMessage(*encoding);
      return false;
    }
    pf::SetDeploymentConfig(std::move(*config));
  }
  if (options.prefs_folder) pf::SetPreferencesRoot(options.prefs_folder->string());
  return true;
}

// The printer: a PPD file (with the queue and device URI given), else a CUPS destination, named
// or the server's default.
bool PrepareSession(const PrintDialogOptions& options, pf::PrintSession* session, std::string* error) {
  if (options.ppd && options.printer) {
    *error = "give either --ppd FILE or --printer NAME";
    return false;
  }
  if (options.ppd) {
    if (!session->OpenPPD(options.ppd->string(), error)) return false;
    if (options.queue) session->set_printer(pf::Printer{*options.queue, options.device_uri.value_or("")});
  } else {
    CupsDestination destination;
    std::string reason;
    if (!OpenCupsDestination(options.printer.value_or(""), session, &destination, &reason)) {
      *error = options.printer ? reason : "missing --ppd FILE or --printer NAME, and no default printer: " + reason;
      return false;
    }
  }
  return !options.settings_in || ReadSettingsJson(*options.settings_in, &session->ticket(), error);
}

std::string FamilyFor(const std::optional<std::string>& chosen, const pf::PrintSession& session) {
  return chosen ? *chosen : FamilyOfPPD(session.ppd()).value_or("orvex");
}

// The device panes of --panes (host pane names left out; all of them when none is named). For a
// printer chosen in the window, the named panes its family has (a talvic printer has no Billing
// Code pane).
bool LoadDevicePanes(const PrintDialogOptions& options, const std::string& family, bool chosen, PaneHost& host,
                     std::string* error) {
  const std::filesystem::path pde_folder = options.pde_folder.value_or(DefaultPdeFolder());
  std::vector<std::string> device_panes;
  for (const std::string& pane : options.panes) {
    std::error_code ec;
    if (IsHostPaneName(pane)) continue;
    if (chosen && !std::filesystem::exists(pde_folder / (PaneBundleIdentifier(family, pane) + ".plugin"), ec)) continue;
    device_panes.push_back(pane);
  }
  if (!options.panes.empty() && device_panes.empty()) return true;  // only the dialog's own panes
  return host.Load(pde_folder, family, device_panes, error);
}

// In a dialog: the host's General pane ahead of the device panes and its Printer Options pane
// after them, when --panes names them or names nothing.
void AddHostPanes(const PrintDialogOptions& options, PaneHost& host) {
  const auto wanted = [&](const char* pane) {
    return options.panes.empty() || std::find(options.panes.begin(), options.panes.end(), pane) != options.panes.end();
  };
  if (wanted(kGeneralPane)) host.AddBuiltIn(MakeGeneralPane(), true);
  std::vector<std::string> claimed;
  for (const auto& pane : host.panes()) {
    const std::vector<std::string>& claims = pane->record().claimed_options;
    claimed.insert(claimed.end(), claims.begin(), claims.end());
  }
  if (wanted(kPrinterOptionsPane)) host.AddBuiltIn(MakePrinterOptionsPane(std::move(claimed)), false);
}

int ListPrinters(std::ostream& out, std::ostream& err) {
  std::vector<CupsDestination> destinations;
  std::string error;
  if (!ListCupsDestinations(&destinations, &error)) {
    err << "print-dialog: " << OneMessageLine(error) << std::endl;
    return kExitFailed;
  }
  if (destinations.empty()) err << "print-dialog: the print server " << PrintServerName() << " has no printers" << std::endl;
  for (const CupsDestination& d : destinations) {
    out << d.name << "\t" << d.model << "\t" << d.device_uri << (d.is_default ? "\tdefault" : "") << "\n";
  }
  out.flush();
  return 0;
}

}  // namespace

int RunPrintDialog(const PrintDialogOptions& options, std::ostream& out, std::ostream& err,
                   const PrintDialogWindowRunner& window) {
  auto fail = [&](const std::string& message) {
    err << "print-dialog: " << OneMessageLine(message) << std::endl;
    return kExitFailed;
  };
  if (options.list_printers) return ListPrinters(out, err);
  std::string error;
  if (!ApplyConfiguration(options, &error)) return fail(error);
  PrivatePreferences private_preferences;
  if (options.screenshot_folder && !private_preferences.Take(&error)) return fail(error);
  pf::PrintSession session;
  if (!PrepareSession(options, &session, &error)) return fail(error);
  if (options.print_file && !session.printer()) {
    return fail("--print needs a printer queue: --printer NAME, or --queue ID with --ppd");
  }
  std::string family = FamilyFor(options.family, session);

  PaneHost host(session);
  if (!LoadDevicePanes(options, family, false, host, &error)) return fail(error);
  // Said once here rather than by every pane at every write: without the key the panes leave the
  // fixed-key forms out instead of writing wrong ones.
  if (std::string key_error; !pf::CheckFixedKeySetting(pf::DeploymentConfig(), &key_error)) {
    err << "print-dialog: " << key_error << "; the credential forms that need it are not written" << std::endl;
  }
  DialogOutcome outcome = DialogOutcome::kNoWindow;
  if (!options.script && !options.no_window && window) {
    WindowRun run;
    run.family = family;
    run.load = [&](std::string*) {
      AddHostPanes(options, host);
      return true;
    };
    run.reload = [&](const std::string& printer, std::string* chosen_family, std::string* failure) {
      host.Terminate();
      CupsDestination destination;
      session.ticket() = pf::PrintSettingsTicket{};  // the new printer starts from the settings given
      if (!OpenCupsDestination(printer, &session, &destination, failure)) return false;
      if (options.settings_in && !ReadSettingsJson(*options.settings_in, &session.ticket(), failure)) return false;
      family = FamilyFor(std::nullopt, session);
      *chosen_family = family;
      if (!LoadDevicePanes(options, family, true, host, failure)) return false;
      AddHostPanes(options, host);
      return true;
    };
    outcome = window(options, run, host, session, out, &error);
  }
  if (options.script) {
    AddHostPanes(options, host);
    outcome = PlayPrintDialogScript(*options.script, host, out, &error);
  }
  if (outcome == DialogOutcome::kFailed) return fail(error);
  if (outcome == DialogOutcome::kNoWindow) {
    if (options.gui_script || options.screenshot_folder) {
      const std::string problem = DisplayProblem();
      return fail("--gui-script and --screenshot need a display: " +
                  (problem == kNoDisplay ? std::string("DISPLAY or WAYLAND_DISPLAY is not set") : problem));
    }
    if (window && !options.no_window) {
      err << "print-dialog: " << DisplayProblem() << "; running the panes without a window" << std::endl;
    }
    RunWithoutWindow(host, out);
    outcome = DialogOutcome::kPrinted;
  }
  host.Terminate();

  Json settings = SettingsToJson(session.ticket());
  settings["event"] = "settings";
  out << DumpJsonLine(settings) << std::endl;
  // Cancel leaves the settings file as it was, and nothing is printed.
  if (outcome == DialogOutcome::kCancelled) return kExitCancelled;
  if (options.settings_out && !WriteSettingsJson(*options.settings_out, session.ticket(), &error)) {
    return fail(error);
  }
  if (options.print_file && outcome == DialogOutcome::kPrinted && session.printer()) {
    const CupsJob job = JobFromSettings(session, session.printer()->id, *options.print_file);
    if (!CheckDocument(job.document, &error)) return fail(error);
    int job_id = 0;
    if (!SubmitCupsJob(job, &job_id, &error)) return fail(error);
    // Said once the server has the job, the one moment the warning is true.
    if (const auto warning = JobExposureWarning(job, PrintServerName(), ReadProcMounts())) {
      err << "print-dialog: " << *warning << std::endl;
    }
    // The options themselves stay out: they carry the credential forms.
    out << DumpJsonLine({{"event", "job"}, {"printer", job.printer}, {"job", job_id},
                         {"document", options.print_file->string()}, {"options", job.options.size()}})
        << std::endl;
  }
  return kExitPrinted;
}

}  // namespace vantorel::host
