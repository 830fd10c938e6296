#include "host/print_dialog.h"

#include <ostream>

#include "host/host_paths.h"
#include "host/pane_host.h"
#include "host/scripted_print_dialog.h"
#include "host/settings_json.h"
#include "device/fixed_key.h"
#include "platform/core/config.h"
#include "platform/prefs/preferences.h"

namespace vantorel::host {
namespace {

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
  return event;
}

bool ApplyConfiguration(const PrintDialogOptions& options, std::string* error) {
  const std::optional<std::filesystem::path> file = options.config ? options.config : DefaultConfigFile();
  if (file) {
    std::string reason;
    std::optional<pf::Config> config = pf::Config::Load(file->string(), &reason);
    if (!config) {
      *error = "configuration " + file->string() + ": " + reason;
      return false;
    }
    pf::SetDeploymentConfig(std::move(*config));
  }
  if (options.prefs_folder) pf::SetPreferencesRoot(options.prefs_folder->string());
  return true;
}

bool PrepareSession(const PrintDialogOptions& options, pf::PrintSession* session, std::string* error) {
  if (!options.ppd) {
    *error = "missing --ppd FILE (the printer's PPD)";
    return false;
  }
  if (!session->OpenPPD(options.ppd->string(), error)) return false;
  if (options.queue) session->set_printer(pf::Printer{*options.queue, options.device_uri.value_or("")});
  return !options.settings_in || ReadSettingsJson(*options.settings_in, &session->ticket(), error);
}

}  // namespace

int RunPrintDialog(const PrintDialogOptions& options, std::ostream& out, std::ostream& err,
                   const PrintDialogWindowRunner& window) {
  auto fail = [&](const std::string& message) {
    err << "print-dialog: " << message << std::endl;
    return 1;
  };
  std::string error;
  if (!ApplyConfiguration(options, &error)) return fail(error);
  pf::PrintSession session;
  if (!PrepareSession(options, &session, &error)) return fail(error);

  PaneHost host(session);
  if (!host.Load(options.pde_folder.value_or(DefaultPdeFolder()), options.family, options.panes, &error)) {
    return fail(error);
  }
  // Said once here rather than by every pane at every write: without the key the panes leave the
  // fixed-key forms out instead of writing wrong ones.
  if (std::string key_error; !device::ProcessFixedKey(&key_error)) {
    err << "print-dialog: " << key_error << "; the credential forms that need it are not written" << std::endl;
  }
  const std::optional<bool> shown =
      !options.script && window ? window(options, host, session, out, &error) : std::nullopt;
  if (options.script) {
    if (!PlayPrintDialogScript(*options.script, host, out, &error)) return fail(error);
  } else if (shown) {
    if (!*shown) return fail(error);
  } else {
    if (options.gui_script || options.screenshot_folder) {
      return fail("--gui-script and --screenshot need a display (DISPLAY or WAYLAND_DISPLAY)");
    }
    if (window && !options.no_window) err << "print-dialog: no display; running the panes without a window" << std::endl;
    // No dialog window: the panes get no parent user pane.
    host.Initialize(nullptr);
    for (const PaneRecord& record : host.records()) out << DumpJsonLine(LoadEvent(record)) << "\n";
    for (SyncDirection direction : {kSyncSettingsToControls, kSyncControlsToSettings}) {
      for (const PaneStatus& result : host.Sync(direction)) {
        out << DumpJsonLine({{"event", "sync"}, {"pane", result.pane}, {"direction", direction},
                             {"status", result.status}})
            << "\n";
      }
    }
  }
  host.Terminate();

  Json settings = SettingsToJson(session.ticket());
  settings["event"] = "settings";
  out << DumpJsonLine(settings) << std::endl;
  if (options.settings_out && !WriteSettingsJson(*options.settings_out, session.ticket(), &error)) {
    return fail(error);
  }
  return 0;
}

}  // namespace vantorel::host
