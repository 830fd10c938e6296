// The print-dialog program: its errors, its events and the settings it reads and writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/frame_test_support.h"
#include "tests/support/print_dialog_run.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::DialogRun;
using test_support::Json;
using test_support::RunPrintDialog;
using test_support::ScratchFolder;

// Each test gets its own fixture, so every test has a fresh scratch folder. The constructor writes
// a minimal PPD there before any run, so ppd_ names an existing file in every test.
class PrintDialogTest : public ::testing::Test {
 protected:
  PrintDialogTest() { ppd_ = folder_.Write("printer.ppd", frame_test::MinimalPPD()); }

  // The options every run shares: our PPD and printer, and preferences kept in the scratch folder.
  std::vector<std::string> Arguments(std::vector<std::string> more) const {
    // The eight shared entries come first and the test's own options follow. For example,
    // Arguments({"--family", "lumex"}) yields ten entries ending in those two, and the preferences
    // land under the scratch folder, never the user's.
    std::vector<std::string> arguments = {"--ppd",        ppd_.string(), "--queue", "frame_test",
                                          "--device-uri", "ipp://127.0.0.1/ipp/print",
                                          "--prefs-dir",  (folder_.path() / "prefs").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  // The shared shape of every failure: a nonzero status, nothing on stdout, and exactly one stderr
  // line with the program prefix that contains the given text.
  static void ExpectOneErrorLine(const DialogRun& result, const std::string& text) {
    EXPECT_NE(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
    // Counting newlines catches a message that outside text split into two lines, as well as one
    // printed twice.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // rfind with position 0 can only match at the start, so this yields 0 exactly when err begins
    // with the prefix.
    EXPECT_EQ(result.err.rfind("print-dialog: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
  }

  ScratchFolder folder_;
  std::filesystem::path ppd_;
};

TEST_F(PrintDialogTest, ErrorsAreOneLineAndAFailingStatus) {
  const auto bad_json = folder_.Write("bad.json", "{\"ppd\": {\"a\": 1}}");
  const auto not_json = folder_.Write("not.json", "{\"ppd\": ");
  folder_.Write("broken/vantorel.print.pde.orvex.Color.plugin/Contents/Info.plist", "garbage");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--family", "lumex"})), "unknown family \"lumex\"");
  // This run passes no shared arguments and only a PPD path that does not exist; the message must
  // name the file.
  ExpectOneErrorLine(RunPrintDialog({"--ppd", (folder_.path() / "none.ppd").string()}), "none.ppd");
  ExpectOneErrorLine(RunPrintDialog({}), "missing --ppd");
  // The value under "ppd" is a dictionary whose entry maps to a number, which the settings reader
  // refuses by key.
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--settings", bad_json.string()})),
                     "the value of \"a\" is not a string");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--settings", not_json.string()})), "not JSON");
  // The plugin bundle's property list holds non-plist text; the message names the bundle and the
  // path inside it.
  ExpectOneErrorLine(
      RunPrintDialog(Arguments({"--pde-dir", (folder_.path() / "broken").string(), "--panes", "Color"})),
      "vantorel.print.pde.orvex.Color.plugin: Contents/Info.plist");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--colour"})), "unknown option \"--colour\"");
  // Outside text cannot break the line or drive the terminal; a hostile document is refused
  // before it is parsed.
  const auto odd_key = folder_.Write("odd.json", "{\"ppd\": {}, \"a\\nb\\u001b[31m\": {}}");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--settings", odd_key.string()})),
                     "unknown key \"a\\nb\\u001b[31m\"");
  // 1e999 is beyond the range of a double, so reading it must fail rather than turn into infinity.
  const auto huge = folder_.Write("huge.json", "{\"ppd\": {\"PageSize\": 1e999}}");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--settings", huge.string()})), "number overflow");
  // One million opening brackets followed by one million closing ones: well-formed, but nested far
  // past the reader's limit.
  const auto deep = folder_.Write("deep.json", std::string(1000000, '[') + std::string(1000000, ']'));
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--settings", deep.string()})), "nested deeper than");
  const auto encoding = folder_.Write("encoding.conf", "system-encoding = klingon\n");
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--config", encoding.string()})),
                     "unknown system-encoding \"klingon\"");
  // A configuration file that does not exist is an error, and the message names the file.
  ExpectOneErrorLine(RunPrintDialog(Arguments({"--config", (folder_.path() / "no.conf").string()})),
                     "no.conf");
}

// The four panes of the talvic family must load in this order, and the settings event must come
// last.
TEST_F(PrintDialogTest, ReportsEachPaneThenTheSettings) {
  const auto result = RunPrintDialog(Arguments({"--family", "talvic"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::vector<Json>& lines = result.events;
  // Four load events plus at least the settings event; this guards the indexing below and back().
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"JobControl", "Job Control"}, {"Color", "Color"}, {"Watermarks", "Watermarks"},
      {"TandemPrint", "Tandem Print"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], "load");
    EXPECT_EQ(lines[i]["pane"], expected[i].first);
    EXPECT_EQ(lines[i]["title"], expected[i].second);
    // Built from the family and the pane, for example "vantorel.print.pde.talvic.ColorKind".
    EXPECT_EQ(lines[i]["kind"], "vantorel.print.pde.talvic." + expected[i].first + "Kind");
    EXPECT_EQ(lines[i]["creator"], "pde ");
    EXPECT_EQ(lines[i]["prologue"], 0);
    EXPECT_TRUE(lines[i]["initialize"].is_number());
    // A pane left out says why in words, with the status.
    const int initialize = lines[i]["initialize"];
    if (initialize == 0) {
      EXPECT_FALSE(lines[i].contains("reason")) << lines[i].dump();
    } else {
      const std::string reason = lines[i].value("reason", "");
      const std::string status = "(status " + std::to_string(initialize) + ")";
      EXPECT_GT(reason.size(), status.size()) << lines[i].dump();
      // The generic fallback wording does not count as a reason.
      EXPECT_EQ(reason.find("an unknown failure"), std::string::npos) << reason;
      EXPECT_NE(reason.find(status), std::string::npos) << reason;
    }
  }
  EXPECT_EQ(lines.back()["event"], "settings");
}

TEST_F(PrintDialogTest, SettingsComeBackOut) {
  // Holds an empty value and a non-ASCII value, so both must survive the round trip unchanged.
  const Json settings = {{"ppd", {{"vantorel.test.Key", "Value 1"}, {"vantorel.test.Other", ""}}},
                         {"items", {{"com.example.test.Item", "Größe"}}}};
  const auto in = folder_.Write("in.json", settings.dump());
  const auto out = folder_.path() / "out.json";
  const auto result = RunPrintDialog(Arguments({"--settings", in.string(), "--out", out.string()}), {}, out);
  ASSERT_EQ(result.exit_status, 0) << result.err;

  const Json written = result.settings;
  // Panes add their own keys; everything that came in is still there, unchanged.
  for (const char* part : {"ppd", "items"}) {
    // Only the incoming keys are compared, so added keys pass while a dropped or altered one
    // fails.
    for (const auto& [key, value] : settings[part].items()) EXPECT_EQ(written[part][key], value) << key;
  }
  // The final event on stdout must agree with the written file in both parts.
  const Json last = result.events.back();
  EXPECT_EQ(last["ppd"], written["ppd"]);
  EXPECT_EQ(last["items"], written["items"]);
}

}  // namespace

namespace {

// The fixed key is checked once at start: a missing or malformed key is said in one line that
// never quotes the value, and the dialog still runs.
TEST_F(PrintDialogTest, FixedKeyProblemIsSaidOnceAtStart) {
  struct Case {
    std::string config;
    std::string said;  // "" when nothing is to be said
  };
  // No key, then 32 characters whose last two are not hex digits, then a well-formed key that must
  // produce silence.
  const std::vector<Case> cases = {
      {"# no key\n", "fixed-key is not set"},
      {"fixed-key = 00112233445566778899aabbccddeeXZ\n", "not 32 hexadecimal digits"},
      {"fixed-key = 00112233445566778899aabbccddeeff\n", ""},
  };
  for (const Case& c : cases) {
    const auto config = folder_.Write("deployment.conf", c.config);
    const auto result = RunPrintDialog(Arguments({"--no-window", "--config", config.string()}));
    // The status is zero in every case: a key problem is reported but never stops the dialog.
    EXPECT_EQ(result.exit_status, 0) << result.err;
    if (c.said.empty()) {
      EXPECT_EQ(result.err, "") << c.config;
    } else {
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
      // Both keys begin with these eight characters, so finding them in stderr would mean the
      // value was echoed.
      EXPECT_EQ(result.err.find("00112233"), std::string::npos) << "the key's text is never repeated";
    }
  }
}

}  // namespace
