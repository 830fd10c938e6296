// The Tandem Print pane in print-dialog, played by scripts as a person uses it: tandem printing
// turned on with a typed partner and printed, the same partner read back by a later dialog, and
// the talvic build left out for a model its bundle does not list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/frame/frame_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/xvfb_server.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

struct DialogRun {
  std::vector<Json> events;
  Json ppd;  // the PPD dictionary of the settings written by --out
};

class TandemScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream sample(VANTOREL_SAMPLE_CONF);
    std::ostringstream config;
    config << sample.rdbuf() << "\nsystem-encoding = mac-roman\ntext-input-language = en\n";
    config_ = folder_.Write("test.conf", config.str());
  }

  // Plays `script` in print-dialog; with a display, on its window's widgets (--gui-script).
  DialogRun Run(const std::string& script, const Json& ppd_in = Json::object(),
                const std::string& device_uri = "lpd://127.0.0.1/queue", const std::string& family = "orvex",
                const std::string& ppd = "orvex-sample.ppd", const std::string& display = "") {
    const fs::path script_file = folder_.Write("script" + std::to_string(++runs_), script);
    const fs::path settings_in = folder_.Write("in" + std::to_string(runs_) + ".json", Json{{"ppd", ppd_in}}.dump());
    const fs::path settings_out = folder_.path() / ("out" + std::to_string(runs_) + ".json");
    const test_support::ChildResult result = test_support::RunChild(
        {frame_test::PrintDialog().string(), "--ppd", (fs::path(VANTOREL_SAMPLE_PPD_DIR) / ppd).string(), "--queue",
         "Q", "--device-uri", device_uri, "--family", family, "--panes", "TandemPrint", "--pde-dir",
         frame_test::PdeDir().string(), "--config", config_.string(), "--prefs-dir",
         (folder_.path() / "prefs").string(), "--settings", settings_in.string(), "--out", settings_out.string(),
         display.empty() ? "--script" : "--gui-script", script_file.string()},
        {.environment = {{"DISPLAY", display.empty() ? std::nullopt : std::optional(display)},
                         {"WAYLAND_DISPLAY", std::nullopt}}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    DialogRun run;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) run.events.push_back(Json::parse(line));
    for (const Json& event : run.events) EXPECT_NE(event["event"], "error") << event.dump();
    std::ifstream out(settings_out);
    if (out) run.ppd = Json::parse(out)["ppd"];
    return run;
  }

  static std::vector<Json> Events(const DialogRun& run, const std::string& kind) {
    std::vector<Json> found;
    for (const Json& event : run.events)
      if (event["event"] == kind) found.push_back(event);
    return found;
  }

  test_support::ScratchFolder folder_;
  fs::path config_;
  int runs_ = 0;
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
  const std::vector<Json> shown = Events(run, "control");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["text"], "127.0.0.1");
  EXPECT_EQ(shown[1]["value"], 1);
  EXPECT_EQ(run.ppd[Key("tandemPrint.uri")], "lpd://10.0.0.25/");
  EXPECT_EQ(run.ppd[Key("tandemPrint.name")], "Q");
  const std::vector<Json> summary = Events(run, "summary");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0]["rows"], Json::parse(R"([["Tandem Print","On"]])"));

  // A later dialog on a socket printer starts from those settings.
  const DialogRun again = Run("open TandemPrint\nclick 'pstp' 210\nshow 'pst1' 310\ncommand 'not!'\nprint\n",
                              run.ppd, "socket://127.0.0.1:9100");
  const std::vector<Json> partner = Events(again, "control");
  ASSERT_EQ(partner.size(), 1u);
  EXPECT_EQ(partner[0]["text"], "10.0.0.25");
  EXPECT_EQ(again.ppd[Key("tandemPrint.uri")], "socket://10.0.0.25:9100/?bidi");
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
  ASSERT_EQ(Events(window, "window").size(), 1u);
  const std::vector<Json> shown = Events(window, "control");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["widget"]["text"], "10.0.0.25");
  EXPECT_EQ(window.ppd[Key("tandemPrint.uri")], "lpd://10.0.0.25/");
  EXPECT_EQ(window.ppd, scripted.ppd);
}

TEST_F(TandemScriptTest, AnIppPrinterCannotTurnTandemPrintingOn) {
  const DialogRun run = Run("open TandemPrint\nshow 'pstp' 200\nshow 'pstp' 210\nprint\n",
                            Json{{Key("tandemPrint.uri"), "lpd://10.0.0.25/"}}, "ipp://127.0.0.1/ipp/print");
  const std::vector<Json> shown = Events(run, "control");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["value"], 0);
  EXPECT_EQ(shown[0]["enabled"], false);
  EXPECT_EQ(shown[1]["enabled"], false);
  EXPECT_EQ(run.ppd[Key("tandemPrint.uri")], "");
  EXPECT_EQ(run.ppd[Key("tandemPrint.name")], "");
}

TEST_F(TandemScriptTest, TalvicLeavesThePaneOutForAnUnlistedModel) {
  for (const auto& [ppd, status] : {std::pair{"talvic-oem.ppd", 0}, std::pair{"orvex-sample.ppd", -9530}}) {
    const DialogRun run = Run("", Json::object(), "lpd://127.0.0.1/queue", "talvic", ppd);
    const std::vector<Json> loads = Events(run, "load");
    ASSERT_EQ(loads.size(), 1u) << ppd;
    EXPECT_EQ(loads[0]["initialize"], status) << ppd;
  }
}

}  // namespace
