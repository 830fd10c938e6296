#include "dialog_run.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/child_process.h"

namespace gtk_test {

std::unique_ptr<XvfbServer> DialogWindowTest::server_;

std::vector<Json> DialogRun::Of(const std::string& kind) const {
  std::vector<Json> found;
  for (const Json& event : events) {
    if (event.value("event", "") == kind) found.push_back(event);
  }
  return found;
}

Json DialogRun::Control(const std::string& sig, int id, std::size_t n) const {
  for (const Json& event : Of("control")) {
    if (event["sig"] == sig && event["id"] == id && n-- == 0) return event;
  }
  ADD_FAILURE() << "no control event for '" << sig << "' " << id;
  return Json::object();
}

std::filesystem::path SamplePpd(const std::string& family) {
  return std::filesystem::path(VANTOREL_SOURCE_DIR) / "resources" / "ppd" /
         (family == "talvic" ? "talvic-standard.ppd" : "orvex-sample.ppd");
}

void DialogWindowTest::SetUpTestSuite() { server_ = std::make_unique<XvfbServer>(); }

void DialogWindowTest::TearDownTestSuite() { server_.reset(); }

void DialogWindowTest::SetUp() {
  if (server_->name().empty()) GTEST_SKIP() << "Xvfb is not installed (or did not start): no display to test on";
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  artifacts_ = std::filesystem::path(VANTOREL_ARTIFACTS_DIR) / name;
  std::filesystem::remove_all(artifacts_);
  std::filesystem::create_directories(artifacts_);
}

DialogRun DialogWindowTest::Run(const std::string& script, std::vector<std::string> arguments, bool window,
                                const std::string& family) {
  const std::filesystem::path folder = Artifacts() / (window ? "window" : "scripted");
  std::filesystem::create_directories(folder);
  const std::filesystem::path script_file = folder / "actions.script";
  std::ofstream(script_file) << script;
  const bool panes_given = std::find(arguments.begin(), arguments.end(), "--panes") != arguments.end();
  if (!panes_given) arguments.insert(arguments.end(), {"--panes", "JobControl"});
  arguments.insert(arguments.end(), {"--prefs-dir", (folder / "prefs").string(), "--out",
                                     (folder / "settings.json").string(), window ? "--gui-script" : "--script",
                                     script_file.string()});
  DialogRun run = RunDialog(arguments, family, window);
  std::ifstream settings(folder / "settings.json");
  if (settings) run.settings = Json::parse(settings, nullptr, false);
  return run;
}

std::vector<std::string> DialogWindowTest::DialogArguments(const std::vector<std::string>& arguments,
                                                          const std::string& family) {
  std::vector<std::string> argv = {VANTOREL_PRINT_DIALOG,
                                   "--family", family,
                                   "--ppd", SamplePpd(family).string(),
                                   "--queue", family + "_sample",
                                   "--device-uri", "ipp://127.0.0.1/ipp/print",
                                   "--config", std::string(VANTOREL_SOURCE_DIR) + "/resources/sample.conf"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

test_support::EnvironmentChanges DialogWindowTest::DisplayEnvironment(bool display) {
  // The colour chooser keeps its custom colours in GSettings: in memory here, as no desktop
  // session is there to store them.
  return {{"DISPLAY", display ? std::optional(server_->name()) : std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"GSETTINGS_BACKEND", "memory"},
          {"NO_AT_BRIDGE", "1"}};
}

DialogRun DialogWindowTest::ReadEvents(int exit_status, const std::string& out, const std::string& err) {
  DialogRun run;
  run.exit_status = exit_status;
  run.err = err;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    Json event = Json::parse(line, nullptr, false);
    if (event.is_discarded()) {
      ADD_FAILURE() << "not JSON: " << line;
      continue;
    }
    run.events.push_back(std::move(event));
  }
  return run;
}

DialogRun DialogWindowTest::RunDialog(const std::vector<std::string>& arguments, const std::string& family,
                                      bool display) {
  const test_support::ChildResult child =
      test_support::RunChild(DialogArguments(arguments, family), {.environment = DisplayEnvironment(display)});
  return ReadEvents(child.exit_status, child.out, child.err);
}

DialogRun DialogWindowTest::PressKeys(const std::vector<std::string>& keys, const std::vector<std::string>& arguments,
                                      const std::string& window_title) {
  test_support::ChildProcess dialog(DialogArguments(arguments, "orvex"), {.environment = DisplayEnvironment(true)});
  std::string out;
  // The "window" event comes once the window is mapped, after the panes were put in it.
  while (std::optional<std::string> line = dialog.ReadLine(std::chrono::seconds(20))) {
    out += *line + "\n";
    if (line->find(R"("event":"window")") != std::string::npos) break;
  }
  // Without a window manager nothing gives the window the keyboard: xdotool does, then types
  // through the X server as a keyboard would (the window may be gone before the last key is up).
  const test_support::ChildOptions on_display = {.environment = {{"DISPLAY", server_->name()}}};
  const test_support::ChildResult focused = test_support::RunChild(
      {"xdotool", "search", "--sync", "--name", "^" + window_title + "$", "windowfocus", "--sync"}, on_display,
      std::chrono::seconds(20));
  EXPECT_EQ(focused.exit_status, 0) << focused.err;
  std::vector<std::string> xdotool = {"xdotool", "key", "--delay", "100"};
  xdotool.insert(xdotool.end(), keys.begin(), keys.end());
  const test_support::ChildResult typed = test_support::RunChild(xdotool, on_display, std::chrono::seconds(20));
  EXPECT_EQ(typed.exit_status, 0) << typed.err;
  const test_support::ChildResult rest = dialog.Wait(std::chrono::seconds(20));
  return ReadEvents(rest.exit_status, out + rest.out, rest.err);
}

}  // namespace gtk_test
