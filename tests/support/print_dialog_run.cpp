/*
 * Parses print-dialog's output into JSON events and answers queries on them. It also builds
 * argument vectors and runs print-dialog as a child, reading the settings it wrote.
 * RunPrintDialogIn numbers each run's files so that runs in one folder do not overwrite each
 * other, while all of them share one preferences folder.
 */
#include "tests/support/print_dialog_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/frame_test_support.h"

namespace test_support {

DialogEvents::DialogEvents(const std::string& text) {
  for (const std::string& line : Lines(text)) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
    // reported and skipped.
    Json event = Json::parse(line, nullptr, false);
    if (!event.is_object()) {
      ADD_FAILURE() << "not a JSON event: " << line;
      continue;
    }
    events.push_back(std::move(event));
  }
}

std::vector<Json> DialogEvents::Of(const std::string& kind) const {
  std::vector<Json> found;
  for (const Json& event : events) {
    // A missing "event" key reads as "", so it matches no named kind.
    if (event.value("event", "") == kind) found.push_back(event);
  }
  return found;
}

Json DialogEvents::Control(const std::string& sig, int id, std::size_t n) const {
  for (const Json& event : Of("control")) {
    // n-- runs only once sig and id match, so n counts matching reports only: with n = 1 the first
    // match is skipped and the second returned.
    if (event.value("sig", "") == sig && event.value("id", -1) == id && n-- == 0) return event;
  }
  ADD_FAILURE() << "no control report for '" << sig << "' " << id;
  return Json::object();
}

Json DialogEvents::Shown(const std::string& sig, int id) const {
  Json shown = Json::object();
  for (const Json& event : Of("control")) {
    // Later reports overwrite earlier ones, so the last one wins.
    if (event.value("sig", "") == sig && event.value("id", -1) == id) shown = event;
  }
  return shown;
}

std::map<int, Json> DialogEvents::Shown(const std::string& sig) const {
  std::map<int, Json> shown;
  for (const Json& event : Of("control")) {
    // A report without an id is filed under -1.
    if (event.value("sig", "") == sig) shown[event.value("id", -1)] = event;
  }
  return shown;
}

std::vector<std::string> DialogEvents::LoadedPanes() const {
  std::vector<std::string> panes;
  for (const Json& event : Of("load")) {
    // A missing "initialize" reads as -1, so only a status of 0 counts.
    if (event.value("initialize", -1) == 0) panes.push_back(event.value("pane", ""));
  }
  return panes;
}

std::vector<std::string> SamplePrinter::Arguments() const {
  std::vector<std::string> arguments = {"--ppd",     SamplePPD(ppd).string(), "--queue",  queue,
                                        "--family",  family,                  "--pde-dir", VANTOREL_PDE_DIR,
                                        "--config",  config.string()};
  // The optional flags follow the fixed ones.
  if (!panes.empty()) arguments.insert(arguments.end(), {"--panes", panes});
  if (!device_uri.empty()) arguments.insert(arguments.end(), {"--device-uri", device_uri});
  return arguments;
}

Json ReadSettingsFile(const std::filesystem::path& file) {
  const std::string written = ReadFile(file);
  // A missing or unreadable file also reads as empty, so it gives null as well.
  if (written.empty()) return nullptr;
  return Json::parse(written, nullptr, false);
}

DialogRun ReadDialogRun(const ChildResult& child, const std::filesystem::path& settings_file) {
  DialogRun run;
  // Assigns only the DialogEvents part of the run.
  static_cast<DialogEvents&>(run) = DialogEvents(child.out);
  run.exit_status = child.exit_status;
  run.out = child.out;
  run.err = child.err;
  if (!settings_file.empty()) run.settings = ReadSettingsFile(settings_file);
  return run;
}

EnvironmentChanges DisplayEnvironment(const std::string& display) {
  // An empty display gives no value, so DISPLAY is left unset.
  return {{"DISPLAY", display.empty() ? std::nullopt : std::optional(display)},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"GSETTINGS_BACKEND", "memory"},
          {"NO_AT_BRIDGE", "1"}};
}

DialogRun RunPrintDialog(const std::vector<std::string>& arguments, const ChildOptions& options,
                         const std::filesystem::path& settings_file) {
  std::vector<std::string> argv = {frame_test::PrintDialog().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return ReadDialogRun(RunChild(argv, options), settings_file);
}

DialogRun RunPrintDialogIn(const std::filesystem::path& folder, std::vector<std::string> arguments,
                           const DialogRunOptions& options) {
  // Counts across the whole process: the first run writes out1.json, the second out2.json, and so
  // on.
  static int runs = 0;  // the files of every run apart, in whatever folder
  const std::string n = std::to_string(++runs);
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  const std::filesystem::path out = folder / ("out" + n + ".json");
  // --out is always added, and its file is the one the settings are read from afterwards.
  arguments.insert(arguments.end(), {"--prefs-dir", (folder / "prefs").string(), "--out", out.string()});
  if (options.settings) {
    arguments.insert(arguments.end(), {"--settings", write("in" + n + ".json", options.settings->dump())});
  }
  if (options.script) {
    arguments.insert(arguments.end(),
                     {options.window ? "--gui-script" : "--script", write("script" + n, *options.script)});
  }
  // Of the options, only the environment reaches the child.
  return RunPrintDialog(arguments, {.environment = options.environment}, out);
}

DialogRun DialogScriptTest::Play(SamplePrinter printer, const DialogRunOptions& options) {
  // The printer is a copy, so the caller's configuration path stays as it was.
  printer.config = config_;
  return RunPrintDialogIn(folder_.path(), printer.Arguments(), options);
}

}  // namespace test_support
