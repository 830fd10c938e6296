/*
 * Runs the print-dialog program as a child process on one Xvfb display that the whole suite
 * shares, then collects the events it reported and the settings file it wrote. SetUpTestSuite
 * starts the server once, and SetUp gives each test an empty folder of its own. Run writes the
 * script into that folder and adds the pane, prefs and output arguments. RunDialog puts the sample
 * printer's arguments in front of the caller's. PressKeys instead starts the dialog directly,
 * waits until its window is shown, then focuses it and types keys through xdotool.
 */
#include "dialog_run.h"

#include <algorithm>
#include <fstream>

#include "tests/support/child_process.h"

namespace gtk_test {

// Created once in SetUpTestSuite and reset in TearDownTestSuite, so every test in the suite uses
// the same display.
std::unique_ptr<XvfbServer> DialogWindowTest::server_;

std::filesystem::path SamplePpd(const std::string& family) {
  return std::filesystem::path(VANTOREL_SAMPLE_PPD_DIR) /
         (family == "talvic" ? "talvic-standard.ppd" : "orvex-sample.ppd");
}

void DialogWindowTest::SetUpTestSuite() { server_ = std::make_unique<XvfbServer>(); }

void DialogWindowTest::TearDownTestSuite() { server_.reset(); }

void DialogWindowTest::SetUp() {
  // An empty display name means the server has no display, so the test is skipped rather than
  // failed.
  if (server_->name().empty()) GTEST_SKIP() << "Xvfb is not installed (or did not start): no display to test on";
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised names contain '/', e.g. "Families/EachFamily" with "X/0", which becomes
  // "Families_EachFamily.X_0" so each test gets one folder level.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  artifacts_ = std::filesystem::path(VANTOREL_ARTIFACTS_DIR) / name;
  // Emptied first, so files left by an earlier run are never read as this run's output.
  std::filesystem::remove_all(artifacts_);
  std::filesystem::create_directories(artifacts_);
}

DialogRun DialogWindowTest::Run(const std::string& script, std::vector<std::string> arguments, bool window,
                                const std::string& family) {
  // Separate subfolders let a test run the window and scripted dialogs side by side without
  // overwriting each other's files.
  const std::filesystem::path folder = Artifacts() / (window ? "window" : "scripted");
  std::filesystem::create_directories(folder);
  const std::filesystem::path script_file = folder / "actions.script";
  std::ofstream(script_file) << script;
  const bool panes_given = std::find(arguments.begin(), arguments.end(), "--panes") != arguments.end();
  // The default pane is added only when the caller named none.
  if (!panes_given) arguments.insert(arguments.end(), {"--panes", "JobControl"});
  arguments.insert(arguments.end(), {"--prefs-dir", (folder / "prefs").string(), "--out",
                                     (folder / "settings.json").string(), window ? "--gui-script" : "--script",
                                     script_file.string()});
  DialogRun run = RunDialog(arguments, family, window);
  // Read from the file after exit; when the dialog cancels, the file keeps whatever the test put
  // there.
  run.settings = test_support::ReadSettingsFile(folder / "settings.json");
  return run;
}

std::vector<std::string> DialogWindowTest::DialogArguments(const std::vector<std::string>& arguments,
                                                          const std::string& family) {
  std::vector<std::string> argv = test_support::SamplePrinter{.ppd = SamplePpd(family).string(),
                                                              .queue = family + "_sample",
                                                              .family = family,
                                                              .device_uri = "ipp://127.0.0.1/ipp/print"}
                                      .Arguments();
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

test_support::EnvironmentChanges DialogWindowTest::DisplayEnvironment(bool display) {
  // An empty name asks for an environment with no display.
  return test_support::DisplayEnvironment(display ? server_->name() : "");
}

DialogRun DialogWindowTest::RunDialog(const std::vector<std::string>& arguments, const std::string& family,
                                      bool display) {
  return test_support::RunPrintDialog(DialogArguments(arguments, family), {.environment = DisplayEnvironment(display)});
}

DialogRun DialogWindowTest::PressKeys(const std::vector<std::string>& keys, const std::vector<std::string>& arguments,
                                      const std::string& window_title) {
  std::vector<std::string> argv = DialogArguments(arguments, "orvex");
  argv.insert(argv.begin(), VANTOREL_PRINT_DIALOG);
  test_support::ChildProcess dialog(argv, {.environment = DisplayEnvironment(true)});
  std::string out;
  // The "window" event comes once the window is mapped, after the panes were put in it.
  while (std::optional<std::string> line = dialog.ReadLine(std::chrono::seconds(20))) {
    out += *line + "\n";
    // Reading stops at the first window event. If ReadLine returns nothing in time, the loop ends
    // and the keys are still sent. The lines read so far are put back in front of the remaining
    // output below.
    if (line->find(R"("event":"window")") != std::string::npos) break;
  }
  // Without a window manager nothing gives the window the keyboard: xdotool does, then types
  // through the X server as a keyboard would (the window may be gone before the last key is up).
  const test_support::ChildOptions on_display = {.environment = {{"DISPLAY", server_->name()}}};
  const test_support::ChildResult focused = test_support::RunChild(
      {"xdotool", "search", "--sync", "--name", "^" + window_title + "$", "windowfocus", "--sync"}, on_display,
      std::chrono::seconds(20));
  // EXPECT rather than ASSERT, so the dialog is still waited for and its output returned.
  EXPECT_EQ(focused.exit_status, 0) << focused.err;
  std::vector<std::string> xdotool = {"xdotool", "key", "--delay", "100"};
  xdotool.insert(xdotool.end(), keys.begin(), keys.end());
  const test_support::ChildResult typed = test_support::RunChild(xdotool, on_display, std::chrono::seconds(20));
  EXPECT_EQ(typed.exit_status, 0) << typed.err;
  test_support::ChildResult rest = dialog.Wait(std::chrono::seconds(20));
  rest.out.insert(0, out);
  return test_support::ReadDialogRun(rest);
}

}  // namespace gtk_test
