// The print dialog window on a display, played through its GTK widgets: keys reach the pane's
// handlers before the field, clicks enable what the pane enables, a pane refusing to close stays
// with its alert, modal dialogs and alerts run and close, and Print writes what the scripted
// dialog writes for the same actions.
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "dialog_run.h"
#include "tests/support/child_process.h"

namespace gtk_test {
namespace {

using test_support::RunPrintDialog;

const char kBullet[] = "\xE2\x80\xA2";

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The widget part of a control report.
Json Widget(const Json& control) { return control.value("widget", Json::object()); }

class PrintDialogWindowTest : public DialogWindowTest {};

class EachFamily : public DialogWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(EachFamily, WindowOpensWithTheFirstPaneShown) {
  const DialogRun run = Run("show 'psjc' 50\nshow 'psjc' 415\n", {}, true, GetParam());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ASSERT_EQ(run.Of("load").size(), 1u);
  EXPECT_EQ(run.Of("load")[0]["initialize"], 0);
  ASSERT_EQ(run.Of("window").size(), 1u);
  EXPECT_EQ(run.Of("window")[0]["shown"], true);
  ASSERT_EQ(run.Of("open").size(), 1u);
  EXPECT_EQ(run.Of("open")[0]["pane"], "JobControl");

  const Json check_box = Widget(run.Control("psjc", 50));
  EXPECT_EQ(check_box["shown"], true);
  EXPECT_EQ(check_box["checked"], false);
  const Json user_name = run.Control("psjc", 415);
  EXPECT_EQ(Widget(user_name)["text"], user_name["text"]) << "the field shows the model's text";
  EXPECT_TRUE(run.Of("error").empty()) << run.Of("error")[0].dump();
}

INSTANTIATE_TEST_SUITE_P(Families, EachFamily, testing::Values("orvex", "talvic"));

TEST_F(PrintDialogWindowTest, PinFieldTakesDigitsOnlyThroughThePanesKeyFilter) {
  const DialogRun run = Run(
      "click 'psjc' 50\n"
      "type 'psjc' 225 a\n"
      "show 'psjc' 225\n"
      "type 'psjc' 225 4x2\n"
      "show 'psjc' 225\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(Widget(run.Control("psjc", 225, 0))["text"], "") << "the letter never reached the field";
  EXPECT_EQ(Widget(run.Control("psjc", 225, 1))["text"], std::string(kBullet) + kBullet);
  EXPECT_EQ(run.Control("psjc", 225, 1)["text"], std::string(kBullet) + kBullet);
  EXPECT_TRUE(run.Of("error").empty());
}

TEST_F(PrintDialogWindowTest, RetentionCheckBoxEnablesTheGroups) {
  const DialogRun run = Run(
      "show 'psjc' 100\nshow 'psjc' 200\nshow 'psjc' 225\n"
      "click 'psjc' 50\n"
      "show 'psjc' 100\nshow 'psjc' 200\nshow 'psjc' 225\nshow 'psjc' 50\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  for (const int id : {100, 200, 225}) {
    EXPECT_EQ(Widget(run.Control("psjc", id, 0))["enabled"], false) << id;
    EXPECT_EQ(Widget(run.Control("psjc", id, 1))["enabled"], true) << id;
  }
  EXPECT_EQ(Widget(run.Control("psjc", 50))["checked"], true);
}

TEST_F(PrintDialogWindowTest, PaneRefusingToCloseStaysShownWithItsAlert) {
  // Empty the user and job names, then choose the summary in the pane chooser.
  const DialogRun run = Run(Repeat("key 'psjc' 415 8\n", 40) + Repeat("key 'psjc' 425 8\n", 40) +
                            "open Summary\n"
                            "show 'psjc' 415\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ASSERT_EQ(run.Of("alert").size(), 1u);
  EXPECT_EQ(run.Of("alert")[0]["text"], "Please enter 'User Name' and 'Job Name'.");
  ASSERT_EQ(run.Of("close").size(), 1u);
  EXPECT_EQ(run.Of("close")[0]["status"], -9530);
  EXPECT_TRUE(run.Of("summary").empty()) << "the summary was not shown";
  const Json user_name = Widget(run.Control("psjc", 415));
  EXPECT_EQ(user_name["shown"], true);
  EXPECT_EQ(user_name["text"], "");
  EXPECT_TRUE(run.Of("error").empty());
}

TEST_F(PrintDialogWindowTest, ModalDialogAndItsAlertRunAndClose) {
  // The test pane's "Options..." opens a modal dialog whose "Reset..." asks in an alert; OK keeps
  // the dialog's choice, Cancel (Escape) does not.
  const DialogRun run = Run(
      "click 'tst1' 4\n"
      "show 'tst2' 1\n"
      "click 'tst2' 1\n"
      "alert 1\n"
      "click 'tst2' 4\n"
      "show 'tst2' 1\n"
      "click 'tst2' 1\n"
      "click 'tst2' 2\n"
      "show 'tst1' 4\n"
      // Again, and Escape: the dialog's cancel button, so the change is not kept.
      "click 'tst1' 4\n"
      "click 'tst2' 1\n"
      "key 'tst2' 1 27\n"
      "show 'tst1' 1\n"
      "print\n",
      {"--pde-dir", VANTOREL_TEST_PANE_PDE_DIR, "--panes", "BillingCode"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_TRUE(run.Of("error").empty()) << run.Of("error")[0].dump();
  EXPECT_EQ(Widget(run.Control("tst2", 1, 0))["shown"], true) << "the dialog is on the screen";
  ASSERT_EQ(run.Of("alert").size(), 1u);
  EXPECT_EQ(run.Of("alert")[0]["text"], "Reset the options?");
  EXPECT_EQ(Widget(run.Control("tst2", 1, 1))["checked"], false) << "the alert's OK reset the option";
  EXPECT_EQ(Widget(run.Control("tst1", 4))["enabled"], true) << "the pane takes input again";
  EXPECT_EQ(Widget(run.Control("tst1", 1))["enabled"], true) << "Escape closed the dialog";
  EXPECT_EQ(run.settings["ppd"]["ScriptTest.Staple"], "True");
  EXPECT_EQ(run.Of("print").size(), 1u);
}

TEST_F(PrintDialogWindowTest, JobControlFolderDialogRunsAndCloses) {
  const DialogRun run = Run(
      "click 'psjc' 50\n"
      "select 'psjc' 110 3\n"
      "click 'psjc' 120\n"
      "show 'psj1' 105\n"
      "show 'psjc' 50\n"  // in the print dialog behind the modal dialog
      "click 'psjc' 50\n"
      "click 'psj1' 2\n"
      "show 'psjc' 120\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const Json list = Widget(run.Control("psj1", 105));
  EXPECT_EQ(list["shown"], true);
  ASSERT_FALSE(list["rows"].empty());
  EXPECT_EQ(list["rows"][0]["text"], "Main Folder");
  ASSERT_EQ(run.Of("error").size(), 1u) << "the click behind the modal dialog";
  EXPECT_NE(run.Of("error")[0]["text"].get<std::string>().find("outside the modal dialog"), std::string::npos);
  EXPECT_EQ(Widget(run.Control("psjc", 120))["enabled"], true) << "Cancel closed it; the pane takes input again";
}

TEST_F(PrintDialogWindowTest, PrintWritesWhatTheScriptedDialogWritesForTheSameActions) {
  const std::string script =
      "open JobControl\n"
      "type 'psjc' 315 jsmith\n"
      "type 'psjc' 325 s3cret\n"
      "click 'psjc' 50\n"
      "select 'psjc' 110 3\n"
      "click 'psjc' 120\n"
      "list 'psj1' 105 5000\n"
      "click 'psj1' 1\n"
      "select 'psjc' 210 2\n"
      "type 'psjc' 225 12345\n"
      "type 'psjc' 225 x\n"
      "click 'psjc' 227\n"
      "key 'psjc' 425 8\n"
      "type 'psjc' 425 Report\n"
      "show 'psjc' 425\n"
      "print\n";
  // The same spool time in both runs, so the credential forms keyed by it match.
  const std::filesystem::path settings = Artifacts() / "in.json";
  std::ofstream(settings) << R"({"ppd": {"vantorel.print.PrintSettings.spoolTime":)"
                          << R"( "5475652C2035204D617220323032342031343A30373A3039202B30393030"}})";
  const std::vector<std::string> arguments = {"--settings", settings.string()};
  const DialogRun window = Run(script, arguments, true);
  const DialogRun scripted = Run(script, arguments, false);
  ASSERT_EQ(window.exit_status, 0) << window.err;
  ASSERT_EQ(scripted.exit_status, 0) << scripted.err;
  EXPECT_TRUE(window.Of("error").empty()) << window.Of("error")[0].dump();
  EXPECT_TRUE(scripted.Of("error").empty()) << scripted.Of("error")[0].dump();
  EXPECT_EQ(window.Of("print").size(), 1u);
  ASSERT_TRUE(window.settings.is_object());
  EXPECT_GT(window.settings["ppd"].size(), 5u);
  EXPECT_EQ(window.settings, scripted.settings);
  EXPECT_EQ(Widget(window.Control("psjc", 425))["text"], scripted.Control("psjc", 425)["text"]);
}

// A person at the keyboard, right after the window opened: the focus is on the pane's first
// control (Job Control's "Retention / Document Filing" check box), Tab goes on through the pane,
// Return prints and Escape cancels, leaving the settings file as it was.
class KeyboardTest : public DialogWindowTest {
 protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    if (IsSkipped()) return;
    if (!test_support::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    // The same spool time in every run, so runs that write the same choices write the same text.
    settings_in_ = Artifacts() / "in.json";
    std::ofstream(settings_in_) << R"({"ppd": {"vantorel.print.PrintSettings.spoolTime":)"
                                << R"( "5475652C2035204D617220323032342031343A30373A3039202B30393030"}})";
  }

  // The keys pressed, with "--out" holding `before` when the dialog starts.
  DialogRun Press(const std::vector<std::string>& keys, const std::string& before = "untouched\n") {
    out_ = Artifacts() / "settings.json";
    std::ofstream(out_) << before;
    DialogRun run = PressKeys(keys, {"--panes", "JobControl", "--settings", settings_in_.string(), "--prefs-dir",
                                     (Artifacts() / "prefs").string(), "--out", out_.string()});
    run.settings = test_support::ReadSettingsFile(out_);
    return run;
  }
  std::string OutText() const {
    std::ifstream file(out_);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::filesystem::path settings_in_;
  std::filesystem::path out_;
};

TEST_F(KeyboardTest, ReturnRightAfterOpeningPrints) {
  const DialogRun run = Press({"Return"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.Of("print").size(), 1u);
  EXPECT_TRUE(run.Of("cancel").empty());
  ASSERT_TRUE(run.settings.is_object()) << OutText();
  EXPECT_GT(run.settings["ppd"].size(), 3u);
}

TEST_F(KeyboardTest, EscapeCancelsAndLeavesTheSettingsFileAlone) {
  const DialogRun run = Press({"Escape"});
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_EQ(run.Of("cancel").size(), 1u);
  EXPECT_TRUE(run.Of("print").empty());
  EXPECT_EQ(OutText(), "untouched\n");
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(KeyboardTest, FocusStartsOnThePanesFirstControlAndTabGoesOnInThePane) {
  const Json plain = Press({"Return"}).settings;
  ASSERT_TRUE(plain.is_object());
  // Space on the focused check box turns retention on: had the focus been on Print or Cancel,
  // Space would have ended the dialog with the settings of a plain Return, or none.
  const DialogRun retention = Press({"space", "Return"});
  EXPECT_EQ(retention.exit_status, 0) << retention.err;
  EXPECT_EQ(retention.Of("print").size(), 1u);
  EXPECT_NE(retention.settings, plain);
  // Tab: the chosen "Login Name / Password" button, then its Login Name field, which takes the
  // letter; Return in the field still prints.
  const DialogRun login = Press({"Tab", "Tab", "x", "Return"});
  EXPECT_EQ(login.exit_status, 0) << login.err;
  EXPECT_EQ(login.Of("print").size(), 1u);
  EXPECT_NE(login.settings, plain);
  EXPECT_NE(login.settings, retention.settings);
}

// Return on a row of the folder list presses the folder dialog's OK, as the click on OK does:
// the dialog closes (Print is reached) and the folder chosen is written.
TEST_F(KeyboardTest, ReturnOnAFolderRowPressesOK) {
  const auto dialog = [this](const std::string& name, const std::string& answer) {
    const std::filesystem::path script = Artifacts() / (name + ".script");
    std::ofstream(script) << "click 'psjc' 50\nselect 'psjc' 110 3\nclick 'psjc' 120\nlist 'psj1' 105 5000\n"
                          << answer << "show 'psjc' 120\nprint\n";
    return std::vector<std::string>{"--panes", "JobControl", "--settings", settings_in_.string(), "--prefs-dir",
                                    (Artifacts() / name).string(), "--out", (Artifacts() / (name + ".json")).string(),
                                    "--gui-script", script.string()};
  };
  const DialogRun clicked = RunDialog(dialog("clicked", "click 'psj1' 1\n"), "orvex", true);
  // The script waits while the person presses Return on the chosen row.
  const DialogRun returned = PressKeys({"Return"}, dialog("returned", "run 3000\n"), "Stored to");
  for (const DialogRun* run : {&clicked, &returned}) {
    ASSERT_EQ(run->exit_status, 0) << run->err;
    EXPECT_TRUE(run->Of("error").empty()) << run->Of("error")[0].dump();
    EXPECT_EQ(Widget(run->Control("psjc", 120))["enabled"], true) << "the folder dialog has closed";
  }
  const Json clicked_settings = test_support::ReadSettingsFile(Artifacts() / "clicked.json");
  ASSERT_TRUE(clicked_settings.is_object());
  EXPECT_EQ(test_support::ReadSettingsFile(Artifacts() / "returned.json"), clicked_settings);
}

// Cancel in a script: the script's click on Cancel ends the dialog as Escape does, in the window
// and in the scripted dialog alike.
TEST_F(PrintDialogWindowTest, CancelInAScriptLeavesTheSettingsFileAlone) {
  for (const bool window : {true, false}) {
    const std::filesystem::path out = Artifacts() / (window ? "window" : "scripted") / "settings.json";
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out) << "untouched\n";
    const DialogRun run = Run("type 'psjc' 315 jsmith\nclick 'prdg' 2\n", {}, window);
    EXPECT_EQ(run.exit_status, 1) << window << run.err;
    EXPECT_EQ(run.Of("cancel").size(), 1u) << window;
    EXPECT_TRUE(run.Of("print").empty()) << window;
    std::ifstream file(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "untouched\n") << window;
  }
}

// A talvic pane with a model its bundle does not list stays in the dialog, saying why.
TEST_F(PrintDialogWindowTest, UnsupportedPaneSaysWhyInTheWindowAndTheEvents) {
  const DialogRun run = Run("show 'prdg' 200\n", {"--ppd", SamplePpd("orvex").string()}, true, "talvic");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ASSERT_EQ(run.Of("load").size(), 1u);
  EXPECT_EQ(run.Of("load")[0]["initialize"], -9530);
  EXPECT_EQ(run.Of("load")[0]["reason"], "this printer model is not supported (status -9530)");
  const Json line = Widget(run.Control("prdg", 200));
  EXPECT_EQ(line["shown"], true);
  EXPECT_EQ(line["text"],
            "Job Control is not available for this printer: this printer model is not supported (status -9530).");
}

// Without a display the program says so in one line and goes on without a window; what needs
// the window fails.
TEST(PrintDialogWithoutDisplay, FallsBackOrRefusesClearly) {
  const std::vector<std::string> base = {"--ppd", SamplePpd("orvex").string(), "--panes", "JobControl", "--prefs-dir",
                                         std::string(VANTOREL_ARTIFACTS_DIR) + "/no-display-prefs",
                                         "--config", VANTOREL_SAMPLE_CONF};
  const test_support::ChildOptions no_display = {.environment = test_support::DisplayEnvironment("")};
  const DialogRun plain = RunPrintDialog(base, no_display);
  EXPECT_EQ(plain.exit_status, 0) << plain.err;
  EXPECT_EQ(plain.err, "print-dialog: no display; running the panes without a window\n");
  EXPECT_NE(plain.out.find("\"event\":\"load\""), std::string::npos);

  std::vector<std::string> gui = base;
  gui.insert(gui.end(), {"--gui-script", "-"});
  const DialogRun refused = RunPrintDialog(gui, no_display);
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_NE(refused.err.find("need a display"), std::string::npos) << refused.err;

  // A display that cannot be opened: said, then the same run without a window.
  const DialogRun unopened =
      RunPrintDialog(base, {.environment = {{"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", std::nullopt}}});
  EXPECT_EQ(unopened.exit_status, 0) << unopened.err;
  EXPECT_EQ(unopened.err, "print-dialog: cannot open the display \":9999\"; running the panes without a window\n");
  EXPECT_NE(unopened.out.find("\"event\":\"sync\""), std::string::npos);

  std::vector<std::string> batch = base;
  batch.push_back("--no-window");
  EXPECT_EQ(RunPrintDialog(batch, no_display).err, "") << "--no-window asks for no window: nothing to say";
}

// Without a window every pane still gets a parent user pane: each one built for the family
// initialises and syncs both ways.
TEST(PrintDialogWithoutWindow, EveryPaneInitialisesAndSyncs) {
  const DialogRun run = RunPrintDialog(
      {"--ppd", SamplePpd("orvex").string(), "--queue", "orvex_sample", "--device-uri", "ipp://127.0.0.1/ipp/print",
       "--no-window", "--prefs-dir", std::string(VANTOREL_ARTIFACTS_DIR) + "/no-window-prefs", "--config",
       VANTOREL_SAMPLE_CONF});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  std::map<std::string, int> syncs;
  std::set<std::string> loaded;
  for (const Json& event : run.events) {
    if (event["event"] == "load") {
      EXPECT_EQ(event["initialize"], 0) << event.dump();
      EXPECT_FALSE(event.contains("reason")) << event.dump();
      loaded.insert(event["pane"]);
    }
    if (event["event"] == "sync") {
      EXPECT_EQ(event["status"], 0) << event.dump();
      ++syncs[event["pane"]];
    }
  }
  EXPECT_EQ(loaded, (std::set<std::string>{"JobControl", "Color", "Watermarks", "BillingCode", "DocControl",
                                           "TandemPrint", "SecurePrint"}));
  for (const std::string& pane : loaded) EXPECT_EQ(syncs[pane], 2) << pane << ": a reading and a writing Sync";
}

}  // namespace
}  // namespace gtk_test
