// The Color pane in print-dialog, played by scripts as a person uses it, one table row per
// layout: the choices made, and the options written into the print settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/frame/frame_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct ScriptCase {
  const char* ppd;
  const char* script;
  std::map<std::string, std::string> written;  // PPD options expected in the settings
};

std::vector<Json> Play(const test_support::ScratchFolder& folder, const ScriptCase& c, Json* ppd_out) {
  const std::string family = std::string(c.ppd).starts_with("talvic") ? "talvic" : "orvex";
  const fs::path out = folder.path() / "out.json";
  const test_support::ChildResult result = test_support::RunChild(
      {frame_test::PrintDialog().string(), "--ppd", (fs::path(VANTOREL_SAMPLE_PPD_DIR) / c.ppd).string(), "--queue",
       "Q", "--family", family, "--panes", "Color", "--pde-dir", frame_test::PdeDir().string(), "--config",
       VANTOREL_SAMPLE_CONF, "--prefs-dir", (folder.path() / "prefs").string(), "--out", out.string(), "--script",
       "-"},
      test_support::ChildOptions{.input = c.script});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  std::vector<Json> events;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line));
  *ppd_out = events.empty() ? Json() : events.back()["ppd"];
  return events;
}

TEST(ColorScriptTest, EachLayoutWritesWhatThePersonChose) {
  const ScriptCase cases[] = {
      // Full: toner save forces print priority item 2 and image type 1, whose presets apply.
      {"orvex-sample.ppd",
       "open Color\nselect 'psco' 305 3\nselect 'psco' 705 4\nclick 'psco' 620\nprint\n",
       {{"ARSaveToner", "True"}, {"ARCPPriority", "Normal"}, {"ARCOType", "Standard"}, {"ARCIntent", "Perceptual"}}},
      // Extended: the gray slider at 2 turns pure black on.
      {"talvic-extended.ppd",
       "open Color\nselect 'psco' 705 7\nslide 'psco' 520 2\nprint\n",
       {{"ARCPureB", "True"}, {"ARCOType", "Manual"}}},
      // OEM: colour mode 3 forces print priority 1 and image type 1.
      {"talvic-oem.ppd", "open Color\nselect 'psco' 205 3\nprint\n",
       {{"ARCMode", "Gray"}, {"ARCPPriority", "Normal"}, {"ARCOType", "Standard"}}},
      // Standard: image type 3's presets.
      {"talvic-standard.ppd", "open Color\nselect 'psco' 705 3\nprint\n",
       {{"ARCScreen", "Detail"}, {"ARCIntent", "Perceptual"}, {"ARCOverp", "False"}, {"ARCNGray", "Composite"}}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.ppd);
    test_support::ScratchFolder folder;
    Json ppd;
    const std::vector<Json> events = Play(folder, c, &ppd);
    for (const Json& event : events) EXPECT_NE(event["event"], "error") << event.dump();
    for (const auto& [key, value] : c.written) EXPECT_EQ(ppd.value(key, ""), value) << key;
  }
}

TEST(ColorScriptTest, TheAdvancedDialogIsPlayedInsideItsLoop) {
  const ScriptCase c{"orvex-sample.ppd",
                     "open Color\nselect 'psco' 705 7\nclick 'psco' 800\nclick 'psc1' 500\nshow 'psc1' 705\n"
                     "command 'ok  '\nprint\n",
                     {{"ARCCMYKS", "True"}, {"ARCOProfile", "Standard"}, {"ARCIntent", "Saturation"}}};
  test_support::ScratchFolder folder;
  Json ppd;
  const std::vector<Json> events = Play(folder, c, &ppd);
  bool shown = false;
  for (const Json& event : events) {
    EXPECT_NE(event["event"], "error") << event.dump();
    if (event["event"] == "control") {
      shown = true;
      EXPECT_EQ(event["enabled"], false);  // CMYK simulation dims the output profile
    }
  }
  EXPECT_TRUE(shown);
  for (const auto& [key, value] : c.written) EXPECT_EQ(ppd.value(key, ""), value) << key;
}

}  // namespace
