// The Color pane in print-dialog, played by scripts as a person uses it, one table row per
// layout: the choices made, and the options written into the print settings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/print_dialog_run.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::Json;

struct ScriptCase {
  const char* ppd;
  const char* script;
  std::map<std::string, std::string> written;  // PPD options expected in the settings
};

std::vector<Json> Play(const test_support::ScratchFolder& folder, const ScriptCase& c, Json* ppd_out) {
  const std::string family = std::string(c.ppd).starts_with("talvic") ? "talvic" : "orvex";
  const test_support::DialogRun run = test_support::RunPrintDialogIn(
      folder.path(),
      test_support::SamplePrinter{.ppd = c.ppd, .family = family, .panes = "Color"}.Arguments(),
      {.script = c.script});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  *ppd_out = run.events.empty() ? Json() : run.events.back()["ppd"];
  return run.events;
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
