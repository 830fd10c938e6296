// Every error of print-dialog that carries outside text (paths, names, option words) quotes it:
// a hostile value can neither break the one error line nor drive the terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/support/frame_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(PrintDialogOutsideText, EveryErrorQuotesWhatItWasGiven) {
  test_support::ScratchFolder folder;
  const std::string ppd = folder.Write("printer.ppd", frame_test::MinimalPPD()).string();
  const std::string odd = (folder.path() / "a\nb\x1b[31m").string();  // a line break and a colour
  const std::string quoted_odd = "a\\nb\\u001b[31m";
  const std::string config = folder.Write("vantorel.conf", "fixed-key = 00112233445566778899AABBCCDDEEFF\n").string();
  const std::vector<std::string> printer = {"--ppd", ppd, "--queue", "q", "--prefs-dir",
                                            (folder.path() / "prefs").string(), "--config", config};
  struct Case {
    std::vector<std::string> arguments;
    std::string said;  // the start of the message after "print-dialog: "
  };
  const std::vector<Case> cases = {
      {{"--colour\n\x1b[2J"}, "unknown option \"--colour\\n\\u001b[2J\""},
      {{"--settings"}, "option \"--settings\" needs a value"},
      {{"--settings", odd}, "cannot read settings \""},
      {{"--out", odd + "/out.json"}, "cannot write settings \""},
      {{"--script", odd}, "cannot read the script \""},
      {{"--config", odd}, "configuration \""},  // the later --config wins
      {{"--pde-dir", odd}, "no pane bundles of family orvex in \""},
      {{"--print", odd}, "cannot read the document \""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {frame_test::PrintDialog().string(), "--no-window"};
    if (!c.arguments.front().starts_with("--colour") && c.arguments.size() > 1) {
      argv.insert(argv.end(), printer.begin(), printer.end());
      if (c.arguments.front() != "--pde-dir") argv.insert(argv.end(), {"--pde-dir", frame_test::PdeDir().string()});
    }
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const test_support::ChildResult run = test_support::RunChild(argv);
    SCOPED_TRACE(c.said);
    EXPECT_EQ(run.exit_status, 2) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("print-dialog: " + c.said, 0), 0u) << run.err;
    if (c.arguments.size() > 1 && c.arguments[1].find('\n') != std::string::npos) {
      EXPECT_NE(run.err.find(quoted_odd), std::string::npos) << run.err;
    }
  }
}

// A document that is not a regular file (a FIFO no one writes to) is refused at once instead of
// holding the dialog for ever.
TEST(PrintDialogOutsideText, DocumentThatIsNoRegularFileIsRefusedAtOnce) {
  test_support::ScratchFolder folder;
  const std::string ppd = folder.Write("printer.ppd", frame_test::MinimalPPD()).string();
  const std::string fifo = (folder.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& document : {fifo, folder.path().string()}) {
    const test_support::ChildResult run = test_support::RunChild(
        {frame_test::PrintDialog().string(), "--ppd", ppd, "--queue", "q", "--pde-dir", frame_test::PdeDir().string(),
         "--prefs-dir", (folder.path() / "prefs").string(), "--print", document, "--no-window"},
        {}, std::chrono::seconds(20));
    EXPECT_TRUE(run.exited) << document;
    EXPECT_EQ(run.exit_status, 2) << run.err;
    EXPECT_NE(run.err.find("cannot read the document"), std::string::npos) << run.err;
    if (document == fifo) {
      EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
