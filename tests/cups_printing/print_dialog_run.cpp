/*
 * Runs the print-dialog program as a child process and gathers what it leaves behind.
 * RunPrintDialog builds the command line and unsets the display variables. It then parses each
 * JSON line of standard output into events and reads the --out file into settings. The DialogRun
 * query methods only filter those stored events: Of selects them by their "event" field, and Shown
 * and LoadedPanes build on Of.
 */
#include "print_dialog_run.h"

#include <sstream>

namespace cups_test {

std::vector<Json> DialogRun::Of(const std::string& kind) const {
  std::vector<Json> found;
  for (const Json& event : events) {
    if (event.value("event", "") == kind) found.push_back(event);
  }
  return found;
}

Json DialogRun::Shown(const std::string& sig, int id) const {
  Json shown = Json::object();
  for (const Json& event : Of("control")) {
    // Later matches overwrite earlier ones, so the last report of that control wins.
    if (event["sig"] == sig && event["id"] == id) shown = event;
  }
  return shown;
}

std::vector<std::string> DialogRun::LoadedPanes() const {
  std::vector<std::string> panes;
  for (const Json& event : Of("load")) {
    if (event["initialize"] == 0) panes.push_back(event["pane"]);
  }
  return panes;
}

DialogRun RunPrintDialog(const test_support::ScratchFolder& folder, std::vector<std::string> arguments,
                         const std::string& script, const test_support::EnvironmentChanges& environment) {
  // The counter gives each run in the test process its own out and script file names, so several
  // runs in one folder don't overwrite each other's files.
  static int runs = 0;
  const std::string n = std::to_string(++runs);
  const std::filesystem::path out = folder.path() / ("out" + n + ".json");
  std::vector<std::string> argv = {VANTOREL_PRINT_DIALOG, "--pde-dir", VANTOREL_PDE_DIR, "--config",
                                   VANTOREL_SAMPLE_CONF, "--prefs-dir", (folder.path() / "prefs").string(),
                                   "--out", out.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (!script.empty()) argv.insert(argv.end(), {"--script", folder.Write("script" + n, script).string()});
  test_support::EnvironmentChanges changes = environment;
  // Unsetting DISPLAY and WAYLAND_DISPLAY keeps the child away from the display of whoever runs
  // the tests.
  changes.emplace("DISPLAY", std::nullopt);
  changes.emplace("WAYLAND_DISPLAY", std::nullopt);
  const test_support::ChildResult child = test_support::RunChild(argv, {.environment = changes});
  DialogRun run;
  run.exit_status = child.exit_status;
  run.out = child.out;
  run.err = child.err;
  std::istringstream lines(child.out);
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions turns a non-JSON line into a discarded value, which is skipped
    // instead of failing the run.
    Json event = Json::parse(line, nullptr, false);
    if (!event.is_discarded()) run.events.push_back(std::move(event));
  }
  const std::string written = test_support::ReadFile(out);
  // settings stays null when the read gives empty text, as when --out wrote nothing.
  if (!written.empty()) run.settings = Json::parse(written, nullptr, false);
  return run;
}

}  // namespace cups_test
