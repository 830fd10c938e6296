// The scripted print dialog against a pane made for these tests (test_pane/): modal dialogs
// driven from the script, errors reported and skipped, refused closes, control reports with
// secrets masked, and print-dialog --script end to end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/pane_host.h"
#include "host/scripted_print_dialog.h"
#include "platform/toolkit/toolkit.h"
#include "tests/support/print_dialog_run.h"
#include "tests/support/scratch_folder.h"

namespace vantorel::host {
namespace {

using test_support::DialogEvents;
using test_support::Json;

// The mask character: a secret field reports one per character it holds.
const char kBullet[] = "\xE2\x80\xA2";

class ScriptPlayerTest : public testing::Test {
 protected:
  // Resets the toolkit so windows from one test do not reach the next.
  void TearDown() override { pf::ResetToolkit(); }

  // Loads the test pane and the declining one, plays `script` and returns the events.
  DialogEvents Play(const std::string& script) {
    PaneHost host(session_);
    std::string error;
    // "Color" names the declining pane, whose Initialize fails, so only BillingCode ends up in the
    // dialog.
    EXPECT_TRUE(host.Load(VANTOREL_SCRIPT_TEST_PDE_DIR, "orvex", {"BillingCode", "Color"}, &error)) << error;
    std::istringstream in(script);
    std::ostringstream out;
    PlayPrintDialogScript(in, host, out);
    // Kept so failed expectations can print the whole event stream.
    output_ = out.str();
    return DialogEvents(output_);
  }

  // The rows of the last summary, by title.
  static Json Summary(const DialogEvents& events) {
    // Only the last summary counts. Its rows are [title, value] pairs, keyed here by title; with
    // no summary event an empty object is returned.
    const std::vector<Json> summaries = events.Of("summary");
    Json rows = Json::object();
    if (summaries.empty()) return rows;
    for (const Json& row : summaries.back()["rows"]) rows[row[0].get<std::string>()] = row[1];
    return rows;
  }

  pf::PrintSession session_;
  std::string output_;
};

TEST_F(ScriptPlayerTest, LoadEventsAndAPaneThatFailsInitializeIsLeftOut) {
  const auto events = Play(
      "open Color\n"
      "open BillingCode\n"
      "show 'tst1' 1\n"
      "show 'tst1' 8\n");
  const auto loads = events.Of("load");
  // Both panes report a load event, BillingCode first, even though the declining one fails.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0], Json::parse(R"({"event":"load","pane":"BillingCode","title":"Script Test",
                                       "prologue":0,"initialize":0})"));
  EXPECT_EQ(loads[1]["pane"], "Color");
  // The declining pane's failing Initialize status is reported in its load event.
  EXPECT_EQ(loads[1]["initialize"], -4);
  EXPECT_EQ(events.Of("error").at(0), Json::parse(R"({"event":"error","line":1,"text":"no pane \"Color\" in the dialog"})"));
  EXPECT_EQ(events.Of("open").at(0)["pane"], "BillingCode");
  // Control looks up the report that "show" produced for signature "tst1", id 1.
  const Json duplex = events.Control("tst1", 1);
  EXPECT_EQ(duplex["title"], "Two-sided");
  EXPECT_EQ(duplex["kind"], "check-box");
  EXPECT_EQ(duplex["visible"], true);
  EXPECT_EQ(events.Control("tst1", 8)["text"], "Number of copies:");  // the nib's colon, localised
}

TEST_F(ScriptPlayerTest, ModalDialogIsPlayedInsideItsLoop) {
  const auto events = Play(
      "open BillingCode\n"       // 1
      "type 'tst1' 2 2\n"        // 2
      "click 'tst1' 4\n"         // 3 opens the options dialog; returns after line 7
      "show 'tst2' 1\n"          // 4 inside the dialog
      "click 'tst1' 1\n"         // 5 the pane is behind the modal dialog
      "click 'tst2' 1\n"         // 6
      "command 'ok  '\n"         // 7 closes it
      "show 'tst2' 1\n"          // 8 the dialog is gone
      "click 'tst1' 1\n"         // 9 the pane takes clicks again
      "write\n"
      "summary\n");
  // The first show, inside the dialog, sees the staple box off, since the pane's staple starts
  // false.
  EXPECT_EQ(events.Control("tst2", 1)["value"], 0);
  const auto errors = events.Of("error");
  ASSERT_EQ(errors.size(), 2u) << output_;
  EXPECT_EQ(errors[0]["line"], 5);
  EXPECT_EQ(errors[0]["text"], "control 'tst1' 1 is outside the modal dialog that is open");
  EXPECT_EQ(errors[1]["line"], 8);
  EXPECT_EQ(errors[1]["text"], "no control 'tst2' 1");
  // OK saved the ticked box, so the summary reports "On".
  EXPECT_EQ(Summary(events)["Staple"], "On");
  EXPECT_EQ(session_.ticket().ppd["ScriptTest.Duplex"], "True");
  EXPECT_EQ(session_.ticket().ppd["ScriptTest.Staple"], "True");
}

TEST_F(ScriptPlayerTest, AlertsInsideTheModalDialogTakeTheScriptedAnswer) {
  const auto events = Play(
      "open BillingCode\n"
      "click 'tst1' 4\n"
      "click 'tst2' 1\n"
      "alert 2\n"
      "click 'tst2' 4\n"  // Reset... answered Cancel: the box stays on
      "show 'tst2' 1\n"
      "click 'tst2' 4\n"  // no answer given: OK, the box is reset
      "show 'tst2' 1\n"
      "command 'not!'\n");
  const auto alerts = events.Of("alert");
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0]["text"], "Reset the options?");
  // The third argument picks the nth "show" report of that control: 0 after the cancelled reset, 1
  // after the accepted one.
  EXPECT_EQ(events.Control("tst2", 1, 0)["value"], 1);
  EXPECT_EQ(events.Control("tst2", 1, 1)["value"], 0);
  EXPECT_TRUE(events.Of("error").empty()) << output_;
}

// The script ends while the options dialog's loop is still running. The player quits the loop and
// reports the error on the last line played.
TEST_F(ScriptPlayerTest, ScriptEndingInsideAModalDialogQuitsItWithAnError) {
  const auto events = Play(
      "open BillingCode\n"
      "click 'tst1' 4\n"
      "click 'tst2' 1\n");
  const auto errors = events.Of("error");
  ASSERT_EQ(errors.size(), 1u) << output_;
  EXPECT_EQ(errors[0]["line"], 3);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("modal dialog was open"), std::string::npos);
  // No front window is left once the player has quit the loop and the script is over.
  EXPECT_EQ(pf::FrontWindow(), nullptr);  // every window is gone, no loop left running
}

TEST_F(ScriptPlayerTest, LinesThatCannotBePlayedAreReportedAndSkipped) {
  struct Case {
    const char* line;
    const char* error;  // part of the error text
  };
  const Case cases[] = {
      {"click 'tst1' 1", "is hidden or dimmed"},  // the pane is not shown yet
      {"open BillingCode", nullptr},
      {"frobnicate", "unknown verb \"frobnicate\""},
      {"click 'tst1'", "a number is missing"},
      {"click 'tst1' 99", "no control 'tst1' 99"},
      {"click 'tst1 1", "unclosed quote"},
      {"click 'tst1' 12", "is hidden or dimmed"},  // dimmed in the nib
      {"open", "open needs a pane name"},
      {"open BillingCode again", "unexpected \"again\""},
      {"select 'tst1' 1 1", "has no items to choose from"},
      {"select 'tst1' 3 2", "is hidden or dimmed"},  // a conflicting choice is a dimmed item
      {"select 'tst1' 3 9", "has no such item"},
      {"slide 'tst1' 9 lots", "\"lots\" is not a number"},
      {"slide 'tst1' 1 5", "does not take that"},
      {"list 'tst1' 7 9", "has no such list item"},
      {"alert 9", "is not a number from 1 to 4"},
      {"color 1 2", "a number is missing"},
      {"command ok", "is not a four-character code"},
      {"   # a comment", nullptr},
      {"", nullptr},
      {"show 'tst1' 1", nullptr},
  };
  // Each case becomes one line, so case i is reported as line i + 1.
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  const auto events = Play(script);
  const auto errors = events.Of("error");
  // Walks the error events in order, matching one to each case that expects an error.
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (!cases[i].error) continue;
    ASSERT_LT(next, errors.size()) << output_;
    const Json& error = errors[next++];
    EXPECT_EQ(error["line"], static_cast<int>(i + 1)) << cases[i].line;
    EXPECT_NE(error["text"].get<std::string>().find(cases[i].error), std::string::npos)
        << cases[i].line << " -> " << error["text"];
  }
  // No error is reported beyond those the cases expect.
  EXPECT_EQ(next, errors.size()) << output_;
  // The only control report comes from the final "show", played after every earlier error.
  EXPECT_EQ(events.Of("control").size(), 1u);  // the last line still played
}

TEST_F(ScriptPlayerTest, RefusedCloseKeepsThePaneShownAndItsAlertIsReported) {
  const auto events = Play(
      "open BillingCode\n"
      "close\n"  // the copies field is empty: refused
      "show 'tst1' 1\n"
      "type 'tst1' 2 3\n"
      "close\n"
      "show 'tst1' 1\n"
      "close\n");
  const auto closes = events.Of("close");
  ASSERT_EQ(closes.size(), 2u);
  // The first close is refused with the pane's kCloseRefused status and the pane stays shown; the
  // second succeeds with status 0.
  EXPECT_EQ(closes[0], Json::parse(R"({"event":"close","pane":"BillingCode","status":-9530})"));
  EXPECT_EQ(closes[1]["status"], 0);
  const auto alerts = events.Of("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["text"], "Enter the number of copies.");
  // The control is visible after the refused close and hidden after the accepted one, yet it is
  // still reported.
  EXPECT_EQ(events.Control("tst1", 1, 0)["visible"], true);
  EXPECT_EQ(events.Control("tst1", 1, 1)["visible"], false);
  const auto errors = events.Of("error");
  ASSERT_EQ(errors.size(), 1u);
  // The third close finds no pane shown.
  EXPECT_EQ(errors[0]["text"], "no pane is shown");
}

TEST_F(ScriptPlayerTest, SecretFieldsAreShownAsBullets) {
  const auto events = Play(
      "open BillingCode\n"
      "type 'tst1' 5 hunter2\n"
      "paste 'tst1' 6 4321\n"
      "show 'tst1' 5\n"
      "show 'tst1' 6\n");
  // One bullet per character: seven for "hunter2" and four for "4321".
  std::string seven, four;
  for (int i = 0; i < 7; ++i) seven += kBullet;
  for (int i = 0; i < 4; ++i) four += kBullet;
  EXPECT_EQ(events.Control("tst1", 5)["text"], seven);
  EXPECT_EQ(events.Control("tst1", 5)["kind"], "password-edit-text");
  EXPECT_EQ(events.Control("tst1", 6)["text"], four);  // a plain edit text the pane marked secret
  // Neither secret appears anywhere in the output, not even in the echoed lines.
  EXPECT_EQ(output_.find("hunter2"), std::string::npos);
  EXPECT_EQ(output_.find("4321"), std::string::npos);
}

TEST_F(ScriptPlayerTest, ShowReportsValuesAndItems) {
  const auto events = Play(
      "open BillingCode\n"
      "select 'tst1' 3 3\n"
      "list 'tst1' 7 2\n"
      "slide 'tst1' 9 40\n"
      "select 'tst1' 10 2\n"
      "type 'tst1' 2 1a2b3\n"  // the field's key filter drops the letters
      "key 'tst1' 2 8\n"
      "paste 'tst1' 2 x9\n"    // pasting bypasses the key filter
      "show 'tst1' 3\n"
      "show 'tst1' 7\n"
      "show 'tst1' 9\n"
      "show 'tst1' 10\n"
      "show 'tst1' 2\n");
  // Turbo carries kConflictTrue in the pane, so it is reported disabled.
  const Json popup = events.Control("tst1", 3);
  EXPECT_EQ(popup["value"], 3);
  EXPECT_EQ(popup["min"], 1);
  EXPECT_EQ(popup["max"], 3);
  EXPECT_EQ(popup["items"], Json::parse(R"([{"text":"Low","enabled":true},{"text":"Turbo","enabled":false},
                                            {"text":"High","enabled":true}])"));
  const Json list = events.Control("tst1", 7);
  ASSERT_EQ(list["items"].size(), 3u);
  EXPECT_EQ(list["items"][1]["text"], "Tray 2");
  // "list 'tst1' 7 2" selected item 2, which the pane names "Tray 2".
  EXPECT_EQ(list["items"][1]["selected"], true);
  EXPECT_EQ(list["items"][0]["selected"], false);
  // Control 9 is the slider and control 10 is the radio group.
  EXPECT_EQ(events.Control("tst1", 9)["value"], 40);
  EXPECT_EQ(events.Control("tst1", 10)["value"], 2);
  // "1a2b3" passes the filter as "123", key 8 erases the last digit to give "12", and the paste
  // adds "x9" unfiltered, giving "12x9".
  EXPECT_EQ(events.Control("tst1", 2)["text"], "12x9");
  EXPECT_TRUE(events.Of("error").empty()) << output_;
}

// The ticket says 4 copies before the pane loads, so Initialize's sync fills the field with "4".
// Typing 5 and then "read" brings it back to "4".
TEST_F(ScriptPlayerTest, PrintClicksTheDefaultButtonThenWritesAndReadRestores) {
  session_.ticket().ppd["ScriptTest.Copies"] = "4";
  const auto events = Play(
      "open BillingCode\n"
      "show 'tst1' 2\n"
      "type 'tst1' 2 5\n"
      "read\n"  // back to what the settings say
      "show 'tst1' 2\n"
      "color 1 2 3\n"
      "click 'tst1' 11\n"
      "color cancel\n"
      "click 'tst1' 11\n"  // cancelled: the colour stays
      "run 20\n"
      "print\n"
      "summary\n");
  EXPECT_EQ(events.Control("tst1", 2, 0)["text"], "4");
  EXPECT_EQ(events.Control("tst1", 2, 1)["text"], "4");
  const auto syncs = events.Of("sync");
  ASSERT_EQ(syncs.size(), 2u);
  // The first sync event is the "read" (direction 1); the second, direction 0, is the write that
  // print makes.
  EXPECT_EQ(syncs[0]["direction"], 1);
  EXPECT_EQ(syncs[1], Json::parse(R"({"event":"sync","pane":"BillingCode","direction":0,"status":0})"));
  const Json summary = Summary(events);
  // Print clicked the window's default button once, which PrintHit counted.
  EXPECT_EQ(summary["Print clicks"], "1");
  // The cancelled second colour pick keeps the first answer, 1 2 3.
  EXPECT_EQ(summary["Color"], "1 2 3");
  EXPECT_EQ(session_.ticket().ppd["ScriptTest.Copies"], "4");
  EXPECT_TRUE(events.Of("error").empty()) << output_;
}

// ---- print-dialog --script

TEST(PrintDialogScriptTest, ReadsTheScriptFromStandardInputAndWritesTheSettings) {
  // Runs the print-dialog program itself. The script comes from standard input ("-"), and the
  // settings are written to out.json.
  test_support::ScratchFolder scratch;
  const std::string script = "open BillingCode\ntype 'tst1' 2 12\nnonsense\nprint\n";
  const auto out = scratch.path() / "out.json";
  const test_support::DialogRun run = test_support::RunPrintDialog(
      {"--ppd", VANTOREL_SAMPLE_PPD, "--pde-dir", VANTOREL_SCRIPT_TEST_PDE_DIR, "--panes", "BillingCode",
       "--prefs-dir", (scratch.path() / "prefs").string(), "--out", out.string(), "--script", "-"},
      {.input = script}, out);
  ASSERT_EQ(run.exit_status, 0) << run.out;  // a script error is no failure
  const std::string& events = run.out;
  EXPECT_NE(events.find(R"("event":"load")"), std::string::npos);
  EXPECT_NE(events.find(R"("line":3)"), std::string::npos);
  EXPECT_EQ(run.settings["ppd"]["ScriptTest.Copies"], "12");

  // With a pane directory that does not exist and no --out, the run fails with status 2.
  const test_support::DialogRun missing_bundles = test_support::RunPrintDialog(
      {"--ppd", VANTOREL_SAMPLE_PPD, "--pde-dir", (scratch.path() / "none").string(), "--script",
       scratch.Write("script.txt", script).string()});
  EXPECT_EQ(missing_bundles.exit_status, 2);
}

}  // namespace
}  // namespace vantorel::host
