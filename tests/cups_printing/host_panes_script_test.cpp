// The dialog's own panes played by scripts: General showing and writing copies, pages,
// orientation, paper size and two-sided printing, refusing to be left with copies or pages it
// cannot read; Printer Options holding only the options no loaded pane claims, with the choices
// that conflict with the other marks dimmed; both in the summary.
#include <gtest/gtest.h>

#include "cups_dialog.h"
#include "test_ppd.h"

namespace cups_test {
namespace {

// Runs print-dialog on a PPD from the scratch folder as the orvex family, with the panes, script
// and input settings given.
class HostPanesTest : public testing::Test {
 protected:
  // Each call writes printer.ppd and in.json again, so several runs in one test each see only
  // their own PPD and settings.
  DialogRun Run(const std::string& panes, const std::string& script, const Json& settings = Json::object(),
                const std::string& ppd_text = TestPPD()) {
    const auto ppd = folder_.Write("printer.ppd", ppd_text);
    const auto in = folder_.Write("in.json", settings.dump());
    const DialogRun run = RunPrintDialog(
        folder_, {"--ppd", ppd.string(), "--family", "orvex", "--panes", panes, "--settings", in.string()}, script);
    // Checked here for every run, so the tests only look at events and written settings.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    return run;
  }
  // A control shown without a list gives an empty vector, so a size check fails as a count rather
  // than on a missing key.
  static std::vector<Json> Items(const Json& popup) {
    return popup.contains("items") ? popup["items"].get<std::vector<Json>>() : std::vector<Json>{};
  }
  test_support::ScratchFolder folder_;
};

TEST_F(HostPanesTest, GeneralShowsTheSettingsAndWritesThemBack) {
  // PPD keywords go under "ppd" and print-setting items under "items"; the test expects both back
  // unchanged.
  const Json settings = {{"ppd", {{"PageSize", "Letter"}, {"Duplex", "DuplexNoTumble"}}},
                         {"items",
                          {{"com.apple.print.PrintSettings.PMCopies", "3"},
                           {"com.apple.print.PrintSettings.PMFirstPage", "2"},
                           {"com.apple.print.PrintSettings.PMLastPage", "4"},
                           {"com.apple.print.PageFormat.PMOrientation", "2"}}}};
  // Each show command records one control event that Shown finds by pane and id; print writes the
  // settings, summary adds the rows.
  const DialogRun run = Run("General",
                            "open General\nshow 'prgn' 11\nshow 'prgn' 21\nshow 'prgn' 31\nshow 'prgn' 41\n"
                            "show 'prgn' 51\nshow 'prgn' 50\nprint\nsummary\n",
                            settings);
  EXPECT_TRUE(run.Of("error").empty()) << run.out;
  EXPECT_EQ(run.Shown("prgn", 11)["text"], "3");
  EXPECT_EQ(run.Shown("prgn", 21)["text"], "2-4");
  EXPECT_EQ(run.Shown("prgn", 31)["value"], 2);
  // The orientation item "2" shows as value 2 in popup 41 and as "Landscape" in the summary.
  EXPECT_EQ(run.Shown("prgn", 41)["value"], 2);
  EXPECT_EQ(run.Shown("prgn", 51)["value"], 2);
  EXPECT_EQ(run.Shown("prgn", 50)["text"], "Two-Sided:");
  // Showing and printing without edits must round-trip the input exactly.
  EXPECT_EQ(run.settings["ppd"], settings["ppd"]);
  EXPECT_EQ(run.settings["items"], settings["items"]);
  ASSERT_EQ(run.Of("summary").size(), 1u);
  EXPECT_EQ(run.Of("summary")[0]["rows"],
            Json::parse(R"([["Copies","3"],["Pages","2-4"],["Orientation","Landscape"],["Page Size","Letter"],)"
                        R"(["Two-Sided","Long Edge"]])"));
}

// Each open of PrinterOptions tries to leave General; the first two attempts are refused (copies
// 0, then pages 7-5) and the third succeeds.
TEST_F(HostPanesTest, GeneralTakesTypedValuesAndRefusesWhatItCannotRead) {
  const DialogRun run = Run("General,PrinterOptions",
                            "open General\n"
                            "key 'prgn' 11 8\n"
                            "type 'prgn' 11 0\n"
                            "open PrinterOptions\n"  // refused: no copies
                            "key 'prgn' 11 8\n"
                            "type 'prgn' 11 12\n"
                            "type 'prgn' 21 7-5\n"
                            "open PrinterOptions\n"  // refused: pages backwards
                            "key 'prgn' 21 8\nkey 'prgn' 21 8\nkey 'prgn' 21 8\n"
                            "type 'prgn' 21 5\n"
                            "select 'prgn' 41 2\n"
                            "open PrinterOptions\n"
                            "print\n");
  // Three leave attempts give three close events: the refused two with a nonzero status, the last
  // with zero.
  const std::vector<Json> closes = run.Of("close");
  ASSERT_EQ(closes.size(), 3u) << run.out;
  EXPECT_NE(closes[0]["status"], 0);
  EXPECT_NE(closes[1]["status"], 0);
  EXPECT_EQ(closes[2]["status"], 0);
  const std::vector<Json> alerts = run.Of("alert");
  ASSERT_EQ(alerts.size(), 2u) << run.out;
  EXPECT_NE(alerts[0]["text"].get<std::string>().find("Copies"), std::string::npos);
  EXPECT_NE(alerts[1]["text"].get<std::string>().find("Pages"), std::string::npos);
  // The single page "5" is stored as a first and last page of 5.
  const Json& items = run.settings["items"];
  EXPECT_EQ(items["com.apple.print.PrintSettings.PMCopies"], "12");
  EXPECT_EQ(items["com.apple.print.PrintSettings.PMFirstPage"], "5");
  EXPECT_EQ(items["com.apple.print.PrintSettings.PMLastPage"], "5");
  EXPECT_EQ(items["com.apple.print.PageFormat.PMOrientation"], "2");
}

// Only Media Type and Output Bin remain, so the third show fails.
TEST_F(HostPanesTest, PrinterOptionsHoldOnlyWhatNoLoadedPaneClaims) {
  // Installed options, page region, and what General and Color read stay out.
  const DialogRun run = Run("General,Color,PrinterOptions",
                            "open PrinterOptions\nshow 'prop' 1001\nshow 'prop' 1\nshow 'prop' 1002\n"
                            "show 'prop' 2\nshow 'prop' 3\n");
  EXPECT_EQ(run.Shown("prop", 1001)["text"], "Media Type:");
  EXPECT_EQ(run.Shown("prop", 1002)["text"], "Output Bin:");
  EXPECT_EQ(Items(run.Shown("prop", 2)).size(), 2u);
  EXPECT_EQ(run.Of("error").size(), 1u) << run.out;  // there is no third option
  // Without Color and General loaded, their options are the printer's other options.
  const DialogRun alone = Run("PrinterOptions", "open PrinterOptions\nshow 'prop' 1001\nshow 'prop' 1002\n"
                                                "show 'prop' 1003\nshow 'prop' 1004\nshow 'prop' 1005\n");
  // value() gives "" for a missing control, so a missing label shows in the list instead of
  // throwing.
  std::vector<std::string> labels;
  for (int id = 1001; id <= 1005; ++id) labels.push_back(alone.Shown("prop", id).value("text", ""));
  EXPECT_EQ(labels, (std::vector<std::string>{"Page Size:", "Two-Sided:", "Media Type:", "Output Bin:",
                                              "Color Mode:"}));
}

// Long-edge duplex dims Transparency; selecting it then fails, and it can be chosen only after
// duplex is set back to the first item, after which long edge is dimmed in turn.
TEST_F(HostPanesTest, ConflictingChoicesAreDimmedAndCannotBeChosen) {
  const DialogRun run = Run("General,PrinterOptions",
                            "open General\nselect 'prgn' 51 2\n"
                            "open PrinterOptions\nshow 'prop' 1\nselect 'prop' 1 2\n"
                            "open General\nselect 'prgn' 51 1\n"
                            "open PrinterOptions\nselect 'prop' 1 2\nopen General\nshow 'prgn' 51\n"
                            "print\nsummary\n");
  // Two shows give two control events: the media popup first, then the two-sided popup.
  const std::vector<Json> shown = run.Of("control");
  ASSERT_EQ(shown.size(), 2u) << run.out;
  EXPECT_EQ(shown[0]["items"], Json::parse(R"([{"text":"Plain","enabled":true},{"text":"Transparency","enabled":false}])"));
  // Long-edge printing dims transparencies, and transparencies dim long-edge printing.
  EXPECT_EQ(run.Of("error").size(), 1u) << run.out;
  EXPECT_EQ(shown[1]["items"][1]["enabled"], false);
  EXPECT_EQ(run.settings["ppd"]["MediaType"], "Transparency");
  EXPECT_EQ(run.settings["ppd"]["Duplex"], "None");
  // Only the PrinterOptions summary is compared; General's rows are left to the other tests.
  for (const Json& summary : run.Of("summary")) {
    if (summary["pane"] == "PrinterOptions") {
      EXPECT_EQ(summary["rows"], Json::parse(R"([["Media Type","Transparency"],["Output Bin","Upper"],)"
                                             R"(["Color Mode","Automatic"]])"));
    }
  }
}

// With Duplex, MediaType and OutputBin gone, General has no two-sided popup and PrinterOptions has
// nothing left.
TEST_F(HostPanesTest, NoTwoSidedChoiceWithoutDuplexAndAWordWithoutOtherOptions) {
  std::string ppd = TestPPD();
  for (const char* keyword : {"Duplex", "MediaType", "OutputBin"}) {
    // Each group is erased from its OpenUI line through the end of its CloseUI line.
    const auto open = ppd.find(std::string("*OpenUI *") + keyword);
    const std::string close = std::string("*CloseUI: *") + keyword + "\n";
    ppd.erase(open, ppd.find(close) + close.size() - open);
  }
  const DialogRun run = Run("General,Color,PrinterOptions",
                            "open General\nshow 'prgn' 51\nopen PrinterOptions\nshow 'prop' 999\n", Json::object(), ppd);
  // The one error is the show of the missing two-sided popup 51.
  ASSERT_EQ(run.Of("error").size(), 1u) << run.out;
  EXPECT_EQ(run.Shown("prop", 999)["text"], "This printer has no other options.");
}

}  // namespace
}  // namespace cups_test
