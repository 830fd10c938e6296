// The folder dialog in print-dialog, as a person uses it against the simulated device: filing
// into a custom folder, "Stored to...", the device's address, Update, a folder with a pass
// code, OK, and the print settings and preferences that follow; the pass code never shows.
#include <unistd.h>

#include "device/credential_forms.h"
#include "platform/prefs/preferences.h"
#include "print_dialog_script_fixture.h"
#include "tools/mfp-device/device_server.h"

namespace jctest {
namespace {

constexpr const char* kPassCode = "73519";

TEST_F(JobControlScriptTest, AFolderWithAPassCodeChosenFromTheDevicesList) {
  if (geteuid() != 0) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  mfpdevice::Scenario scenario;
  scenario.folders = std::vector<mfpdevice::Folder>{{"Sales", false, true}, {"Board", true, true}};
  std::string error;
  const auto device = mfpdevice::DeviceServer::Start("127.0.0.60", 80, scenario, &error);
  ASSERT_NE(device, nullptr) << error;

  const DialogRun run = Run(std::string("open JobControl\n"
                                        "click 'psjc' 50\n"
                                        "select 'psjc' 110 3\n"
                                        "click 'psjc' 120\n"
                                        "type 'psj1' 205 127.0.0.60\n"
                                        "click 'psj1' 400\n"
                                        // The reply arrives while the dialog's loop runs.
                                        "wait\n"
                                        "show 'psj1' 105\n"
                                        "list 'psj1' 105 5002\n"
                                        "type 'psj1' 505 ") +
                            kPassCode +
                            "\n"
                            "show 'psj1' 505\n"
                            "show 'psj1' 507\n"
                            "click 'psj1' 1\n"
                            "write\n");
  ASSERT_EQ(run.exit_status, 0) << run.Printed();
  EXPECT_TRUE(run.Of("error").empty()) << run.Printed();
  EXPECT_TRUE(run.Of("alert").empty()) << run.Printed();
  ASSERT_EQ(device->Requests().size(), 1u);

  const auto shown = run.Shown("psj1");
  std::vector<std::string> rows;
  for (const Json& item : shown.at(105)["items"]) rows.push_back(item["text"].get<std::string>());
  EXPECT_EQ(rows, (std::vector<std::string>{"Main Folder", "Sales", "Board"}));
  EXPECT_EQ(shown.at(505)["enabled"], true);
  EXPECT_EQ(shown.at(505)["text"], "\u2022\u2022\u2022\u2022\u2022");

  const Json& ppd = run.settings["ppd"];
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.filing"], "3");
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.folderPath"], device::PlainHexForm("Board"));
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.folderPassword2"],
            *device::FixedKeyHexForm(kPassCode, device::FixedKeyHexSize::Digits32));
  const std::string spool_time =
      *device::ReadPlainHexForm(ppd["vantorel.print.PrintSettings.spoolTime"].get<std::string>());
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.folderPassword"], device::Md5HexForm(spool_time + kPassCode));

  // The pass code is shown nowhere: not in the reports, not as a value of the settings.
  for (const Json& event : run.events) {
    if (event["event"] != "settings") {
      EXPECT_EQ(event.dump().find(kPassCode), std::string::npos) << event.dump();
    }
  }
  for (const auto& [key, value] : ppd.items()) EXPECT_NE(value, kPassCode) << key;

  // OK remembered the address and the device's list.
  pf::SetPreferencesRoot(prefs_dir().string());
  const std::string domain = "vantorel.mfp.Office_MFP";
  EXPECT_EQ(pf::PreferencesCopyAppValue("address", domain), pf::Value("127.0.0.60"));
  EXPECT_EQ(pf::PreferencesCopyAppValue("Hard Disk Drive", domain), pf::Value(true));
  const auto files = pf::PreferencesCopyAppValue("files", domain);
  ASSERT_TRUE(files && files->AsArray());
  ASSERT_EQ(files->AsArray()->size(), 2u);
  EXPECT_EQ((*files->AsArray())[1],
            pf::Value(pf::Dictionary{{"name", "Board"}, {"password", true}, {"dir", true}, {"add", false}}));
}

}  // namespace
}  // namespace jctest
