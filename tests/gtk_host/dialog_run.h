#pragma once
// Runs print-dialog for the window tests, on the tests' own Xvfb display, and reads what it
// reported (tests/support/print_dialog_run.h): its events and the settings file it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/print_dialog_run.h"
#include "tests/support/xvfb_server.h"

namespace gtk_test {

using test_support::DialogRun;
using test_support::Json;
using test_support::XvfbServer;

// The samples of the source tree: PPD per family and the demo configuration.
std::filesystem::path SamplePpd(const std::string& family);

class DialogWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A folder of this test's own under <build>/test-artifacts/gtk, emptied when the test starts.
  const std::filesystem::path& Artifacts() const { return artifacts_; }

  // print-dialog with its window on the display (--gui-script), or scripted without a display
  // (--script): the JobControl pane of `family` unless `arguments` say otherwise.
  DialogRun Run(const std::string& script, std::vector<std::string> arguments = {}, bool window = true,
                const std::string& family = "orvex");
  // print-dialog on the sample printer of `family` with the demo configuration and `arguments`,
  // with or without the display.
  DialogRun RunDialog(const std::vector<std::string>& arguments, const std::string& family, bool display);
  // The same, with a person at the keyboard: once the window titled `window_title` (the print
  // dialog, or a dialog a GUI script opened) is shown, `keys` (xdotool's key names) are pressed
  // in it, one after the other.
  DialogRun PressKeys(const std::vector<std::string>& keys, const std::vector<std::string>& arguments,
                      const std::string& window_title = "Print");

  static std::vector<std::string> DialogArguments(const std::vector<std::string>& arguments,
                                                  const std::string& family);
  static test_support::EnvironmentChanges DisplayEnvironment(bool display);

  static std::unique_ptr<XvfbServer> server_;
  std::filesystem::path artifacts_;
};

}  // namespace gtk_test
