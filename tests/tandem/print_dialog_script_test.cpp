// The Tandem Print pane in print-dialog, played by scripts as a person uses it: tandem printing
// turned on with a typed partner and printed, the same partner read back by a later dialog, and
// the talvic build left out for a model its bundle does not list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/print_dialog_run.h"
#include "tests/support/xvfb_server.h"

namespace {

using test_support::DialogRun;
using test_support::Json;

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

class TandemScriptTest : public test_support::DialogScriptTest {
 protected:
  // Plays `script` in print-dialog; with a display, on its window's widgets (--gui-script).
  DialogRun Run(const std::string& script, const Json& ppd_in = Json::object(),
                const std::string& device_uri = "lpd://127.0.0.1/queue", const std::string& family = "orvex",
                const std::string& ppd = "orvex-sample.ppd", const std::string& display = "") {
    const DialogRun run = Play({.ppd = ppd, .family = family, .panes = "TandemPrint", .device_uri = device_uri},
                               {.script = script,
                                .window = !display.empty(),
                                .settings = Json{{"ppd", ppd_in}},
                                .environment = test_support::DisplayEnvironment(display)});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    for (const Json& event : run.events) EXPECT_NE(event["event"], "error") << event.dump();
    return run;
  }
};

TEST_F(TandemScriptTest, ATypedPartnerIsPrintedAndReadBack) {
  const DialogRun run = Run(
      "open TandemPrint\n"
      "click 'pstp' 200\n"
      "show 'pst1' 210\n"
      "type 'pst1' 310 10.0.0.256\n"
      "command 'ok  '\n"
      "key 'pst1' 310 8\n"
      "key 'pst1' 310 8\n"
      "type 'pst1' 310 5\n"
      "command 'ok  '\n"
      "show 'pstp' 200\n"
      "print\n"
      "summary\n");
  const std::vector<Json> shown = run.Of("control");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["text"], "127.0.0.1");
  EXPECT_EQ(shown[1]["value"], 1);
  EXPECT_EQ(run.settings["ppd"][Key("tandemPrint.uri")], "lpd://10.0.0.25/");
  EXPECT_EQ(run.settings["ppd"][Key("tandemPrint.name")], "Q");
  const std::vector<Json> summary = run.Of("summary");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0]["rows"], Json::parse(R"([["Tandem Print","On"]])"));

  // A later dialog on a socket printer starts from those settings.
  const DialogRun again = Run("open TandemPrint\nclick 'pstp' 210\nshow 'pst1' 310\ncommand 'not!'\nprint\n",
                              run.settings["ppd"], "socket://127.0.0.1:9100");
  const std::vector<Json> partner = again.Of("control");
  ASSERT_EQ(partner.size(), 1u);
  EXPECT_EQ(partner[0]["text"], "10.0.0.25");
  EXPECT_EQ(again.settings["ppd"][Key("tandemPrint.uri")], "socket://10.0.0.25:9100/?bidi");
}

// The same person's actions on the window's widgets: the partner field's key rule holds for key
// presses, and the dialog runs as a GTK modal window.
TEST_F(TandemScriptTest, TheWindowWritesWhatTheScriptedRunWrites) {
  test_support::XvfbServer server;
  if (server.name().empty()) GTEST_SKIP() << "Xvfb is not installed (or did not start): no display to test on";
  const std::string script =
      "open TandemPrint\n"
      "click 'pstp' 200\n"
      "type 'pst1' 310 10.0a.0.25x\n"
      "show 'pst1' 310\n"
      "click 'pst1' 1\n"
      "print\n";
  const DialogRun scripted = Run(script);
  const DialogRun window = Run(script, Json::object(), "lpd://127.0.0.1/queue", "orvex", "orvex-sample.ppd",
                               server.name());
  ASSERT_EQ(window.Of("window").size(), 1u);
  const std::vector<Json> shown = window.Of("control");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["widget"]["text"], "10.0.0.25");
  EXPECT_EQ(window.settings["ppd"][Key("tandemPrint.uri")], "lpd://10.0.0.25/");
  EXPECT_EQ(window.settings["ppd"], scripted.settings["ppd"]);
}

TEST_F(TandemScriptTest, AnIppPrinterCannotTurnTandemPrintingOn) {
  const DialogRun run = Run("open TandemPrint\nshow 'pstp' 200\nshow 'pstp' 210\nprint\n",
                            Json{{Key("tandemPrint.uri"), "lpd://10.0.0.25/"}}, "ipp://127.0.0.1/ipp/print");
  const std::vector<Json> shown = run.Of("control");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["value"], 0);
  EXPECT_EQ(shown[0]["enabled"], false);
  EXPECT_EQ(shown[1]["enabled"], false);
  EXPECT_EQ(run.settings["ppd"][Key("tandemPrint.uri")], "");
  EXPECT_EQ(run.settings["ppd"][Key("tandemPrint.name")], "");
}

TEST_F(TandemScriptTest, TalvicLeavesThePaneOutForAnUnlistedModel) {
  for (const auto& [ppd, status] : {std::pair{"talvic-oem.ppd", 0}, std::pair{"orvex-sample.ppd", -9530}}) {
    const DialogRun run = Run("", Json::object(), "lpd://127.0.0.1/queue", "talvic", ppd);
    const std::vector<Json> loads = run.Of("load");
    ASSERT_EQ(loads.size(), 1u) << ppd;
    EXPECT_EQ(loads[0]["initialize"], status) << ppd;
  }
}

}  // namespace
