// The Watermarks pane in print-dialog, played by scripts as a person uses it: what is written
// into the print settings, the summary, and in the GTK window the font and colour the text field
// is drawn with. print-dialog sees only the fonts of a scratch folder (FONTCONFIG_FILE), so the
// font menu's items are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/print_dialog_run.h"
#include "tests/support/samples.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/xvfb_server.h"

namespace {

using test_support::Json;
namespace fs = std::filesystem;

// DejaVu Sans (also a font of the sample printer) and Liberation Serif: the menu shows
// Helvetica, Times, Courier, DejaVu Sans, Liberation Serif.
std::string FontConfig(const test_support::ScratchFolder& folder) {
  fs::create_directories(folder.path() / "fonts");
  for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"}) {
    EXPECT_TRUE(fs::exists(file)) << file << " (installed by scripts/install-deps.sh)";
    if (fs::exists(file)) fs::copy_file(file, folder.path() / "fonts" / fs::path(file).filename());
  }
  return folder
      .Write("fonts.conf", "<fontconfig><dir>" + (folder.path() / "fonts").string() + "</dir><cachedir>" +
                               (folder.path() / "cache").string() + "</cachedir></fontconfig>\n")
      .string();
}

// Plays the script on the model (--script), or on the GTK window of `display` (--gui-script).
std::vector<Json> Play(const test_support::ScratchFolder& folder, const std::string& ppd, const std::string& script,
                       const std::string& display = {}) {
  const std::string family = fs::path(ppd).filename().string().starts_with("talvic") ? "talvic" : "orvex";
  test_support::EnvironmentChanges environment = test_support::DisplayEnvironment(display);
  environment["FONTCONFIG_FILE"] = FontConfig(folder);
  const test_support::DialogRun run = test_support::RunPrintDialogIn(
      folder.path(),
      test_support::SamplePrinter{.ppd = ppd, .family = family, .panes = "Watermarks"}.Arguments(),
      {.script = script, .window = !display.empty(), .environment = environment});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  for (const Json& event : run.events) EXPECT_NE(event["event"], "error") << event.dump();
  return run.events;
}

const Json* Event(const std::vector<Json>& events, const std::string& name) {
  for (const Json& event : events)
    if (event["event"] == name) return &event;
  return nullptr;
}

TEST(WatermarksScriptTest, OwnTextInASystemFontAndACustomColour) {
  test_support::ScratchFolder folder;
  const std::vector<Json> events = Play(folder, "orvex-sample.ppd",
                                        "open Watermarks\n"
                                        "click 'pswm' 100\n"
                                        "select 'pswm' 213 2\n"
                                        "type 'pswm' 215 !\n"
                                        "select 'pswm' 243 5\n"
                                        "color 1 2 3\n"
                                        "select 'pswm' 261 9\n"
                                        "slide 'pswm' 235 10\n"
                                        "click 'pswm' 270\n"
                                        "summary\n"
                                        "print\n");
  ASSERT_FALSE(events.empty());
  const Json ppd = events.back()["ppd"];
  const std::map<std::string, std::string> written = {
      {"ARwmOnOff", "True"},
      {"ARwmText", "Confidential"},
      {"ARwmOutline", "True"},
      {"ARwmTransparent", "Transparent"},
      {"ARwmColor", "Red"},
      {"vantorel.print.PrintSettings.watermarks.custom", "1"},
      {"vantorel.print.PrintSettings.watermarks.text", "004400520041004600540021"},  // DRAFT! in UTF-16
      {"vantorel.print.PrintSettings.watermarks.font", "Liberation Serif"},
      {"vantorel.print.PrintSettings.watermarks.color", "00001:00002:00003"},
      {"vantorel.print.PrintSettings.watermarks.angle", "50"},
      {"vantorel.print.PrintSettings.watermarks.size", "48"},
  };
  for (const auto& [key, value] : written) EXPECT_EQ(ppd.value(key, ""), value) << key;
  EXPECT_FALSE(ppd.contains("ARwmFont"));  // a system font leaves the printer's font choice alone

  const Json* summary = Event(events, "summary");
  ASSERT_NE(summary, nullptr);
  EXPECT_NE(summary->dump().find("Liberation Serif"), std::string::npos) << summary->dump();
  EXPECT_NE(summary->dump().find("DRAFT!"), std::string::npos) << summary->dump();
}

TEST(WatermarksScriptTest, WindowDrawsTheTextInTheChosenSystemFontAndColour) {
  const test_support::XvfbServer server;
  if (server.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
  test_support::ScratchFolder folder;
  const std::vector<Json> events = Play(folder, "orvex-sample.ppd",
                                        "open Watermarks\n"
                                        "click 'pswm' 100\n"
                                        "select 'pswm' 243 5\n"
                                        "color 65535 32896 0\n"
                                        "select 'pswm' 261 9\n"
                                        "show 'pswm' 215\n"
                                        "select 'pswm' 243 2\n"
                                        "show 'pswm' 215\n"
                                        "print\n",
                                        server.name());
  std::vector<Json> widgets;
  for (const Json& event : events)
    if (event["event"] == "control" && event.contains("widget")) widgets.push_back(event["widget"]);
  ASSERT_EQ(widgets.size(), 2u);
  // Liberation Serif as Pango found it through fontconfig, in the colour the picker gave.
  EXPECT_EQ(widgets[0].value("font", ""), "Liberation Serif") << widgets[0].dump();
  EXPECT_EQ(widgets[0]["color"], Json({65535, 32896, 0})) << widgets[0].dump();
  // A printer font: the window's own font again, the colour kept.
  EXPECT_NE(widgets[1].value("font", ""), "Liberation Serif") << widgets[1].dump();
  EXPECT_EQ(widgets[1]["color"], Json({65535, 32896, 0})) << widgets[1].dump();
}

TEST(WatermarksScriptTest, UnlistedTalvicModelLeavesThePaneOut) {
  test_support::ScratchFolder folder;
  std::string text = test_support::ReadFile(test_support::SamplePPD("talvic-standard.ppd"));
  const std::string from = "*ModelName: \"Talvic TC-3050\"";
  text.replace(text.find(from), from.size(), "*ModelName: \"Talvic TC-9999\"");
  const std::string ppd = folder.Write("talvic-unlisted.ppd", text).string();
  const std::vector<Json> events = Play(folder, ppd, "print\n");
  const Json* load = Event(events, "load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ((*load)["initialize"], -9530) << load->dump();
}

}  // namespace
