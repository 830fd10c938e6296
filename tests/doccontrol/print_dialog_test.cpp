// The Document Control pane in print-dialog, played by a script as a person uses it: scripted,
// and in its GTK window on a private display (skipped without Xvfb). The person ticks document
// control, the settings dialog opens, Update asks the simulated device (127.0.0.79, port 80),
// OK records the kit, and Print writes the choices.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/simulated_devices.h"
#include "tests/support/xvfb_server.h"

namespace dctest {
namespace {

using Json = nlohmann::json;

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

struct Played {
  int exit_status = -1;
  std::string err;
  std::vector<Json> events;
  Json settings;
  Json Control(const std::string& sig, int id) const {
    for (const Json& event : events)
      if (event.value("event", "") == "control" && event["sig"] == sig && event["id"] == id) return event;
    return Json::object();
  }
};

// The device of each test on its own address, as the tests may run at once.
constexpr int kScriptedHost = 79;
constexpr int kWindowHost = 100;

std::string DeviceAddress(int host) { return "127.0.0." + std::to_string(host); }

Played Play(bool window, const std::string& display, int host) {
  test_support::ScratchFolder folder;
  const auto script = folder.Write("actions.script", kScript);
  const auto out = folder.path() / "out.json";
  const std::string ppd = std::string(VANTOREL_SAMPLE_PPD_DIR) + "/orvex-sample.ppd";
  const test_support::ChildResult child = test_support::RunChild(
      {VANTOREL_PRINT_DIALOG, "--family", "orvex", "--panes", "DocControl", "--pde-dir", VANTOREL_PDE_DIR, "--ppd",
       ppd, "--queue", "Office_MFP", "--device-uri", "ipp://" + DeviceAddress(host) + "/ipp/print", "--config", VANTOREL_SAMPLE_CONF,
       "--prefs-dir", (folder.path() / "prefs").string(), "--out", out.string(),
       window ? "--gui-script" : "--script", script.string()},
      {.environment = {{"TMPDIR", folder.path().string()},
                       {"DISPLAY", window ? std::optional(display) : std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt}}});
  Played played;
  played.exit_status = child.exit_status;
  played.err = child.err;
  std::istringstream lines(child.out);
  for (std::string line; std::getline(lines, line);) played.events.push_back(Json::parse(line, nullptr, false));
  played.settings = Json::parse(test_support::ReadFile(out), nullptr, false);
  return played;
}

void ExpectKitFoundAndWritten(const Played& run, int host) {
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
  const Played run = Play(true, display.name(), kWindowHost);
  ExpectKitFoundAndWritten(run, kWindowHost);
  bool shown = false;
  for (const Json& event : run.events) shown = shown || event.value("event", "") == "window";
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace dctest
