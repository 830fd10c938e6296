// The pane in print-dialog, driven by scripts as a person would: the settings JSON it writes,
// what the next dialog shows from them, Close refusing, and no secret in any output.
#include "device/credential_forms.h"
#include "print_dialog_script_fixture.h"

namespace jctest {
namespace {

// Thirteen show commands that the first run and the next run both end with, so each control's
// report can be compared by its id.
constexpr const char* kShowAll =
    "show 'psjc' 50\nshow 'psjc' 110\nshow 'psjc' 210\nshow 'psjc' 225\nshow 'psjc' 227\n"
    "show 'psjc' 300\nshow 'psjc' 315\nshow 'psjc' 317\nshow 'psjc' 325\nshow 'psjc' 327\n"
    "show 'psjc' 415\nshow 'psjc' 425\nshow 'psjc' 427\n";

TEST_F(JobControlScriptTest, TheNextDialogShowsWhatTheLastOneWrote) {
  // A lock is clicked right after each of 315, 325 and 425 is typed. The typed "-v2" is added to
  // the default "Untitled" in 425.
  const DialogRun first = Run(std::string("open JobControl\n") +
                              "click 'psjc' 50\n"
                              "click 'psjc' 210 2\n"
                              "type 'psjc' 225 7\n"
                              "type 'psjc' 315 jsmith\n"
                              "click 'psjc' 317\n"
                              "type 'psjc' 325 hunter2\n"
                              "click 'psjc' 327\n"
                              "type 'psjc' 425 -v2\n"
                              "click 'psjc' 427\n"
                              "print\n" +
                              kShowAll);
  ASSERT_EQ(first.exit_status, 0) << first.Printed();
  EXPECT_TRUE(first.Of("error").empty()) << first.Printed();
  const Json& ppd = first.settings["ppd"];
  // Retention choice 2 (clicked on 210) is written as the device digit "1".
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.jobSuspend"], "1");
  // The spool time is stored as a plain hex form, and the jobSuspendKey hash is checked against
  // it.
  const std::string spool_time = *device::ReadPlainHexForm(ppd["vantorel.print.PrintSettings.spoolTime"].get<std::string>());
  // The PIN "7" is padded to five digits before the spool time is appended: "00007" + spool_time.
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.jobSuspendKey"], device::Md5HexForm("00007" + spool_time));
  // The settings JSON holds the lock bits as a decimal string. 0x100 is the password lock and
  // 0x10000 the job name lock (as in the settings tests), leaving 0x10 for the lock clicked after
  // the login name.
  EXPECT_EQ(ppd["vantorel.print.PrintSettings.holdButton"], std::to_string(0x10 + 0x100 + 0x10000));

  // No secret appears in what print-dialog prints: a secret field shows one bullet a character.
  for (const char* secret : {"hunter2", "jsmith"}) EXPECT_EQ(first.Printed().find(secret), std::string::npos) << secret;
  // Bullet counts match the typed lengths: 7 for "hunter2", 1 for the PIN "7", 6 for "jsmith".
  const auto shown = first.Shown("psjc");
  EXPECT_EQ(shown.at(325)["text"], "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_EQ(shown.at(225)["text"], "\u2022");
  EXPECT_EQ(shown.at(315)["text"], "\u2022\u2022\u2022\u2022\u2022\u2022");

  // The second dialog starts from only what the first run wrote, so equal reports show the
  // settings round-trip through the JSON.
  const DialogRun next = Run(std::string("open JobControl\n") + kShowAll, first.settings);
  ASSERT_EQ(next.exit_status, 0) << next.Printed();
  for (const auto& [id, report] : first.Shown("psjc")) EXPECT_EQ(next.Shown("psjc").at(id), report) << "control " << id;
  EXPECT_EQ(next.Shown("psjc").at(425)["text"], "Untitled-v2");
}

// Control 425 starts as "Untitled". Eight backspaces (key code 8) leave it empty, and the first
// close is refused with -9530 and one alert.
TEST_F(JobControlScriptTest, CloseRefusesWithAnAlertUntilTheJobHasNames) {
  std::string script = "open JobControl\nclick 'psjc' 50\n";
  for (int i = 0; i < 8; ++i) script += "key 'psjc' 425 8\n";  // "Untitled" erased
  // After item 1 is chosen in control 110 (the control that shows the filing value), the second
  // close returns 0 with no further alert.
  script += "close\nclick 'psjc' 110 1\nclose\n";
  const DialogRun run = Run(script);
  ASSERT_EQ(run.exit_status, 0) << run.Printed();
  const auto closes = run.Of("close");
  ASSERT_EQ(closes.size(), 2u) << run.Printed();
  EXPECT_EQ(closes[0]["status"], -9530);
  EXPECT_EQ(closes[1]["status"], 0);
  const auto alerts = run.Of("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["text"], "Please enter 'User Name' and 'Job Name'.");
}

TEST_F(JobControlScriptTest, SettingsFromJsonAreShown) {
  const Json settings = {
      {"ppd",
       {{"vantorel.print.PrintSettings.jobSuspend", "3"},
        {"vantorel.print.PrintSettings.filing", "3"},
        {"vantorel.print.PrintSettings.Authentication", "0"},
        {"vantorel.print.PrintSettings.userNumber2",
         *device::FixedKeyHexForm("4455", device::FixedKeyHexSize::Digits32)},
        {"vantorel.print.PrintSettings.userName", "4B696D"}}}};
  // jobSuspend "3" shows as retention item 3 on 210, and filing "3" shows as item 3 on 110 with
  // 120 enabled.
  const DialogRun run = Run("open JobControl\nshow 'psjc' 210\nshow 'psjc' 110\nshow 'psjc' 120\n"
                            "show 'psjc' 330\nshow 'psjc' 335\nshow 'psjc' 415\nsummary\n",
                            settings);
  ASSERT_EQ(run.exit_status, 0) << run.Printed();
  const auto shown = run.Shown("psjc");
  EXPECT_EQ(shown.at(210)["value"], 3);
  EXPECT_EQ(shown.at(110)["value"], 3);
  EXPECT_EQ(shown.at(120)["enabled"], true);
  // Authentication "0" selects control 330. The user number "4455" shows as four bullets.
  EXPECT_EQ(shown.at(330)["value"], 1);
  EXPECT_EQ(shown.at(335)["text"], "\u2022\u2022\u2022\u2022");
  // userName is read from its plain hex form into 415.
  EXPECT_EQ(shown.at(415)["text"], "Kim");
  const auto summary = run.Of("summary").at(0)["rows"];
  // The rows checked are index 1 and index 2; row 0 is not checked here.
  EXPECT_EQ(summary[1], Json::array({"Document Filing", "Custom Folder"}));
  EXPECT_EQ(summary[2], Json::array({"Retention", "Sample Print"}));
}

}  // namespace
}  // namespace jctest
