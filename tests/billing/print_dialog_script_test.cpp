// The Billing Code pane in print-dialog, played by scripts as a person uses it: codes typed and
// written, the hold button bringing codes back in a later dialog, and the spool-time text it
// shares with the Job Control pane.
#include <gtest/gtest.h>

#include <string>

#include "device/credential_forms.h"
#include "tests/support/print_dialog_run.h"

namespace {

using test_support::DialogRun;
using test_support::Json;

// Every settings key of these panes shares one prefix; Key adds it to the short name.
std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }
// The spool-time key that the panes share; its value is stored in the plain hex form.
const std::string kSpoolTimeKey = Key("spoolTime");

// Each test plays a script in print-dialog and then checks the run's events, its final settings
// and the states its show lines recorded.
class BillingScriptTest : public test_support::DialogScriptTest {
 protected:
  // Plays `script` in print-dialog with the given settings (a PPD dictionary) on queue Q of a
  // sample printer; every run of a test shares one preference folder.
  DialogRun Run(const std::string& script, const Json& ppd_in = Json::object(),
                const std::string& ppd = "orvex-sample.ppd", const std::string& panes = "BillingCode") {
    // Each run uses the same socket device URI, while the PPD and the list of panes can change
    // from test to test.
    const DialogRun run = Play({.ppd = ppd, .panes = panes, .device_uri = "socket://127.0.0.1:9100"},
                               {.script = script, .settings = Json{{"ppd", ppd_in}}});
    // A non-zero exit status, an error event or a load whose initialize is not 0 fails the test
    // here, so the tests below check only outcomes.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    for (const Json& event : run.events) {
      EXPECT_NE(event["event"], "error") << event.dump();
      if (event["event"] == "load") {
        EXPECT_EQ(event["initialize"], 0) << event.dump();
      }
    }
    return run;
  }

  static std::string SpoolTime(const DialogRun& run) {
    // A missing key reads as an empty string and text that does not decode becomes "<malformed>",
    // so a bad spool time shows up in the failure message.
    return device::ReadPlainHexForm(run.settings["ppd"].value(kSpoolTimeKey, "")).value_or("<malformed>");
  }
};

// Script lines name a control by pane signature and id: in 'psbc', 200 is the main check box and
// 210 the main code field, which these asserts bear out.
TEST_F(BillingScriptTest, TypedCodeIsWrittenInBothForms) {
  const DialogRun run = Run(
      "open BillingCode\n"
      "click 'psbc' 200\n"
      "type 'psbc' 210 ABC\n"
      "write\n"
      "summary\n");
  // The code is written twice, as the hex of its bytes ("ABC" gives 414243) and in a form keyed
  // with the spool time; the unchecked sub code writes "0" and no code key.
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCodecb")], "1");
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode")], "414243");
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode2")], device::SpoolKeyedBase64Form("ABC", SpoolTime(run)));
  EXPECT_EQ(run.settings["ppd"][Key("bc.subCodecb")], "0");
  EXPECT_FALSE(run.settings["ppd"].contains(Key("bc.subCode")));
  EXPECT_EQ(run.settings["ppd"][Key("bc.holdButton")], "0");
  // The flag makes sure a summary event for this pane arrived at all, since the loop alone would
  // pass on none.
  bool summarised = false;
  for (const Json& event : run.events) {
    if (event["event"] == "summary" && event["pane"] == "BillingCode") {
      EXPECT_EQ(event["rows"], Json::parse(R"([["Main Code","ABC"]])"));
      summarised = true;
    }
  }
  EXPECT_TRUE(summarised);
}

// The space gets in as the 33rd byte and stays in the field, the W after it is refused, and the
// written forms hold only the first 32 bytes.
TEST_F(BillingScriptTest, ThirtyThirdCharacterSpaceIsTypedButOnlyTheFirst32AreWritten) {
  const std::string code32 = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  const DialogRun run = Run(
      "open BillingCode\n"
      "click 'psbc' 200\n"
      "type 'psbc' 210 " + code32 + " W\n"
      "show 'psbc' 210\n"
      "write\n");
  EXPECT_EQ(run.Control("psbc", 210)["text"], code32 + " ");
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode")], device::PlainHexForm(code32));
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode2")], device::SpoolKeyedBase64Form(code32, SpoolTime(run)));
}

TEST_F(BillingScriptTest, EmptiedCodeRemovesBothCodeKeysButKeepsItsCheckBoxKey) {
  const Json in = {{Key("bc.mainCodecb"), "1"}, {Key("bc.mainCode"), "414243"}, {Key("bc.mainCode2"), "stale"}};
  // Three presses of key 8 delete the "ABC" read from the hex value; the stale mainCode2 must go
  // too even though the check box stays on.
  const DialogRun run = Run(
      "open BillingCode\n"
      "key 'psbc' 210 8\n"
      "key 'psbc' 210 8\n"
      "key 'psbc' 210 8\n"
      "show 'psbc' 210\n"
      "write\n",
      in);
  EXPECT_EQ(run.Control("psbc", 210)["text"], "");
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCodecb")], "1");
  EXPECT_FALSE(run.settings["ppd"].contains(Key("bc.mainCode")));
  EXPECT_FALSE(run.settings["ppd"].contains(Key("bc.mainCode2")));
}

// The stored time is long past: a write that took the clock's time again would show at once.
TEST_F(BillingScriptTest, SecondWriteReusesTheStoredSpoolTime) {
  const std::string earlier = "Tue, 5 Mar 2024 14:07:09 +0900";
  // Stored in hex, as another pane's write would leave it; both writes must key the code with this
  // text.
  const Json in = {{kSpoolTimeKey, device::PlainHexForm(earlier)}};
  const DialogRun run = Run(
      "open BillingCode\n"
      "click 'psbc' 200\n"
      "type 'psbc' 210 ABC\n"
      "write\n"
      "write\n",
      in);
  // Two writes leave the stored spool time exactly as it was.
  EXPECT_EQ(run.settings["ppd"][kSpoolTimeKey], device::PlainHexForm(earlier));
  EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode2")], device::SpoolKeyedBase64Form("ABC", earlier));
}

// The same codes are loaded with the main box on and then off; with it off both fields are empty,
// and the sub check box reads 0 and is dimmed even though bc.subCodecb is "1".
TEST_F(BillingScriptTest, UncheckedMainCodeShowsNoCodesAndDimsTheSubCheckBox) {
  struct Case {
    const char* main_cb;
    int sub_value;
  };
  for (const Case& c : {Case{"1", 1}, Case{"0", 0}}) {
    SCOPED_TRACE(std::string("bc.mainCodecb ") + c.main_cb);
    const Json in = {{Key("bc.mainCodecb"), c.main_cb}, {Key("bc.mainCode"), "414243"},
                     {Key("bc.subCodecb"), "1"}, {Key("bc.subCode"), "444546"}};
    const DialogRun run = Run(
        "open BillingCode\n"
        "show 'psbc' 210\n"
        "show 'psbc' 300\n"
        "show 'psbc' 310\n",
        in);
    const bool main_on = std::string(c.main_cb) == "1";
    EXPECT_EQ(run.Control("psbc", 210)["text"], main_on ? "ABC" : "");
    EXPECT_EQ(run.Control("psbc", 300)["value"], c.sub_value);
    EXPECT_EQ(run.Control("psbc", 300)["enabled"], main_on);
    EXPECT_EQ(run.Control("psbc", 310)["text"], main_on ? "DEF" : "");
  }
}

TEST_F(BillingScriptTest, HeldCodesComeBackOnceInTheNextDialog) {
  // The first run types both codes, holds them with control 50 and closes the pane, which saves
  // them.
  Run("open BillingCode\n"
      "click 'psbc' 200\n"
      "type 'psbc' 210 M-100\n"
      "click 'psbc' 300\n"
      "type 'psbc' 310 S-200\n"
      "click 'psbc' 50\n"
      "close\n");
  const Json other = {{Key("bc.holdButton"), "0"}, {Key("bc.mainCodecb"), "1"}, {Key("bc.mainCode"), "4F54484552"},
                      {Key("bc.subCodecb"), "0"}};
  // The second run starts on settings that hold other codes and have the hold off, then reads once
  // between two sets of shows.
  const DialogRun run = Run(
      "open BillingCode\n"
      "show 'psbc' 50\n"
      "show 'psbc' 210\n"
      "show 'psbc' 310\n"
      "read\n"
      "show 'psbc' 50\n"
      "show 'psbc' 210\n"
      "show 'psbc' 310\n",
      other);
  // Before the read, the held codes override the settings and sit in locked fields.
  EXPECT_EQ(run.Control("psbc", 50)["value"], 1);
  EXPECT_EQ(run.Control("psbc", 210)["text"], "M-100");
  EXPECT_EQ(run.Control("psbc", 210)["enabled"], false);
  EXPECT_EQ(run.Control("psbc", 310)["text"], "S-200");
  // The second reading takes the settings.
  EXPECT_EQ(run.Control("psbc", 50, 1)["value"], 0);
  EXPECT_EQ(run.Control("psbc", 210, 1)["text"], "OTHER");
  EXPECT_EQ(run.Control("psbc", 310, 1)["text"], "");
}

// Held codes belong to one model: opening the queue with another PPD drops them, and they are
// still gone when the first model comes back.
TEST_F(BillingScriptTest, AnotherModelOnTheQueueForgetsTheHeldCodes) {
  const std::string hold_codes =
      "open BillingCode\n"
      "click 'psbc' 200\n"
      "type 'psbc' 210 M-100\n"
      "click 'psbc' 50\n"
      "close\n";
  const std::string look =
      "open BillingCode\n"
      "show 'psbc' 50\n"
      "show 'psbc' 210\n";
  Run(hold_codes);
  // A second run on the same model still gets the held code, which proves the store worked before
  // the model changed.
  EXPECT_EQ(Run(look).Control("psbc", 210)["text"], "M-100");
  const DialogRun other_model = Run(look, Json::object(), "talvic-standard.ppd");
  EXPECT_EQ(other_model.Control("psbc", 50)["value"], 0);
  EXPECT_EQ(other_model.Control("psbc", 210)["text"], "");
  // Back on the first model, nothing is held any more either.
  const DialogRun first_model = Run(look);
  EXPECT_EQ(first_model.Control("psbc", 50)["value"], 0);
  EXPECT_EQ(first_model.Control("psbc", 210)["text"], "");
}

TEST_F(BillingScriptTest, JobControlAndBillingCodeShareOneSpoolTime) {
  // Both orders of the panes are tried, so neither pane may depend on making the spool time first.
  for (const char* panes : {"JobControl,BillingCode", "BillingCode,JobControl"}) {
    SCOPED_TRACE(panes);
    const DialogRun run = Run(
        "open JobControl\n"
        "type 'psjc' 325 hunter2\n"
        "open BillingCode\n"
        "click 'psbc' 200\n"
        "type 'psbc' 210 ABC\n"
        "write\n",
        Json::object(), "orvex-sample.ppd", panes);
    const std::string spool_time = SpoolTime(run);
    // A real spool time has at least 16 characters, which rules out both the empty and the
    // "<malformed>" results of SpoolTime.
    ASSERT_GE(spool_time.size(), 16u);
    // The Job Control password and the billing code must both be keyed with the same spool time.
    EXPECT_EQ(run.settings["ppd"][Key("password")], device::SpoolKeyedBase64Form("hunter2", spool_time));
    EXPECT_EQ(run.settings["ppd"][Key("bc.mainCode2")], device::SpoolKeyedBase64Form("ABC", spool_time));
  }
}

}  // namespace
