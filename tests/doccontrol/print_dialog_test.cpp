// The Document Control pane in print-dialog, played by a script as a person uses it: scripted,
// and in its GTK window on a private display (skipped without Xvfb). The person ticks document
// control, the settings dialog opens, Update asks the simulated device (127.0.0.79, port 80),
// OK records the kit, and Print writes the choices.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/print_dialog_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/simulated_devices.h"
#include "tests/support/xvfb_server.h"

namespace dctest {
namespace {

using test_support::DialogRun;
using test_support::Json;

constexpr char kScript[] =
    "open DocControl\n"
    "click 'psdc' 200\n"  // no kit recorded: the settings dialog opens, the next lines act in it
    "show 'psd1' 300\n"
    "click 'psd1' 3\n"
    "wait\n"
    "show 'psd1' 400\n"
    "command 'ok  '\n"
    "show 'psdc' 200\n"
    "select 'psdc' 320 2\n"
    "print\n";

// The device of each test on its own address, as the tests may run at once.
constexpr int kScriptedHost = 79;
constexpr int kWindowHost = 100;

std::string DeviceAddress(int host) { return "127.0.0." + std::to_string(host); }

DialogRun Play(bool window, const std::string& display, int host) {
  test_support::ScratchFolder folder;
  test_support::EnvironmentChanges environment = test_support::DisplayEnvironment(display);
  environment["TMPDIR"] = folder.path().string();
  return test_support::RunPrintDialogIn(
      folder.path(),
      test_support::SamplePrinter{
          .queue = "Office_MFP", .panes = "DocControl", .device_uri = "ipp://" + DeviceAddress(host) + "/ipp/print"}
          .Arguments(),
      {.script = kScript, .window = window, .environment = environment});
}

void ExpectKitFoundAndWritten(const DialogRun& run, int host) {
  ASSERT_EQ(run.exit_status, 0) << run.err;
  for (const Json& event : run.events) EXPECT_NE(event.value("event", ""), "error") << event.dump();
  EXPECT_EQ(run.Control("psd1", 300)["text"], DeviceAddress(host));
  EXPECT_EQ(run.Control("psd1", 400)["value"], 1);  // the device reported its kit
  EXPECT_EQ(run.Control("psdc", 200)["value"], 1);  // and the check box stayed on
  ASSERT_TRUE(run.settings.is_object());
  EXPECT_EQ(run.settings["ppd"]["ARDocControl"], "True");
  EXPECT_EQ(run.settings["ppd"]["ARDocColor"], "Cyan");
  EXPECT_EQ(run.settings["ppd"]["vantorel.print.PrintSettings.DocControlHoldButton"], "0");
}

class DocControlPrintDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::SimulatedDevices::CanListen())
      GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  }
  void StartDevice(int host) {
    mfpdevice::Scenario scenario;
    scenario.units = {{"FIN-2", "Finisher", "open"}, {"DSK-1", "Data Security Kit", "open"}};
    device_ = devices_.Start(host, scenario);
    ASSERT_NE(device_, nullptr);
  }
  test_support::SimulatedDevices devices_;
  mfpdevice::DeviceServer* device_ = nullptr;
};

TEST_F(DocControlPrintDialogTest, ScriptedTheKitIsDetectedAndTheChoicesWritten) {
  StartDevice(kScriptedHost);
  ExpectKitFoundAndWritten(Play(false, "", kScriptedHost), kScriptedHost);
  EXPECT_EQ(device_->Requests().size(), 1u);
}

TEST_F(DocControlPrintDialogTest, InTheWindowTheKitIsDetectedAndTheChoicesWritten) {
  test_support::XvfbServer display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed (or did not start): no display to test on";
  StartDevice(kWindowHost);
  const DialogRun run = Play(true, display.name(), kWindowHost);
  ExpectKitFoundAndWritten(run, kWindowHost);
  bool shown = false;
  for (const Json& event : run.events) shown = shown || event.value("event", "") == "window";
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace dctest
