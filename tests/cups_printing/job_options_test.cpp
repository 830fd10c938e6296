// What a job is made of before it goes: the family a PPD names, the page range a person types,
// and the job options and standard attributes drawn from the print settings and the PPD marks.
#include <gtest/gtest.h>

#include <optional>

#include "host/cups_job.h"
#include "host/cups_printers.h"
#include "host/general_settings.h"
#include "test_ppd.h"
#include "tests/support/scratch_folder.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // libcups 2.4's PPD interface

namespace cups_test {
namespace {

using vantorel::host::PageRange;

TEST(PPDFamily, KeywordElseManufacturer) {
  struct Case {
    std::string header;
    std::string manufacturer;
    std::optional<std::string> family;
  };
  const std::vector<Case> cases = {
      {"*VantorelFamily: \"talvic\"\n", "Acme", "talvic"},
      {"*VantorelFamily: \"Orvex\"\n", "Talvic", "orvex"},
      {"*VantorelFamily: \"lumex\"\n", "Talvic", "talvic"},  // an unknown family counts as none
      {"", "Orvex", "orvex"},
      {"", "Talvic", "talvic"},
      {"", "TIVEN", "talvic"},
      {"", "Acme", std::nullopt},
  };
  test_support::ScratchFolder folder;
  for (const Case& c : cases) {
    std::string text = TestPPD(c.header);
    text.replace(text.find("\"Acme\""), 6, "\"" + c.manufacturer + "\"");
    pf::PrintSession session;
    std::string error;
    ASSERT_TRUE(session.OpenPPD(folder.Write("family.ppd", text).string(), &error)) << error;
    EXPECT_EQ(vantorel::host::FamilyOfPPD(session.ppd()), c.family) << c.header << c.manufacturer;
  }
}

TEST(PageRangeText, WholeBoundedRangesOnly) {
  struct Case {
    std::string text;
    std::optional<PageRange> range;
    bool all;
  };
  const std::vector<Case> cases = {
      {"", std::nullopt, true},     {"  ", std::nullopt, true},     {"3", PageRange{3, 3}, false},
      {" 2 - 5 ", PageRange{2, 5}, false}, {"5-2", std::nullopt, false}, {"0", std::nullopt, false},
      {"1-", std::nullopt, false},  {"-3", std::nullopt, false},    {"2,4", std::nullopt, false},
      {"99999", PageRange{99999, 99999}, false}, {"100000", std::nullopt, false}, {"1x", std::nullopt, false},
  };
  for (const Case& c : cases) {
    bool all = false;
    EXPECT_EQ(vantorel::host::ParsePageRange(c.text, &all), c.range) << '"' << c.text << '"';
    EXPECT_EQ(all, c.all) << '"' << c.text << '"';
  }
  EXPECT_EQ(vantorel::host::ParseCopies("9999"), 9999);
  EXPECT_EQ(vantorel::host::ParseCopies("10000"), std::nullopt);
}

class JobFromSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(session_.OpenPPD(folder_.Write("test.ppd", TestPPD()).string(), &error)) << error;
  }
  vantorel::host::CupsJob Job() { return vantorel::host::JobFromSettings(session_, "Q", "/docs/report.pdf"); }

  test_support::ScratchFolder folder_;
  pf::PrintSession session_;
};

TEST_F(JobFromSettingsTest, SettingsKeysAndChosenOptionsGoAsWrittenOnce) {
  session_.ticket().ppd = {{"vantorel.print.PrintSettings.loginName11", "3OxXE69fBpTpPzVupniXfA=="},
                           {"MediaType", "Plain"},
                           {"copies", "7"}};
  ppdMarkOption(session_.ppd(), "OutputBin", "Lower");     // chosen away from its default
  ppdMarkOption(session_.ppd(), "MediaType", "Transparency");  // the settings key wins
  ppdMarkOption(session_.ppd(), "Option8", "NotInstalled");   // describes the printer
  const vantorel::host::CupsJob job = Job();
  EXPECT_EQ(job.options, (std::vector<std::pair<std::string, std::string>>{
                             {"MediaType", "Plain"},
                             {"OutputBin", "Lower"},
                             {"vantorel.print.PrintSettings.loginName11", "3OxXE69fBpTpPzVupniXfA=="}}));
  EXPECT_EQ(job.copies, std::nullopt);  // "copies" in the PPD dictionary is not the job's copies
  EXPECT_EQ(job.title, "report.pdf");
}

TEST_F(JobFromSettingsTest, GeneralItemsBecomeTheStandardAttributes) {
  auto item = [](const char* value) {
    pf::TicketItem made;
    made.value = value;
    return made;
  };
  session_.ticket().items = {{vantorel::host::kCopiesItem, item("3")},
                             {vantorel::host::kFirstPageItem, item("2")},
                             {vantorel::host::kLastPageItem, item("4")},
                             {vantorel::host::kOrientationItem, item("2")}};
  vantorel::host::CupsJob job = Job();
  EXPECT_EQ(job.copies, 3);
  EXPECT_EQ(job.pages, (PageRange{2, 4}));
  EXPECT_TRUE(job.landscape);
  // Malformed items count as absent.
  session_.ticket().items[vantorel::host::kCopiesItem] = item("many");
  session_.ticket().items[vantorel::host::kLastPageItem] = item("1");
  job = Job();
  EXPECT_EQ(job.copies, std::nullopt);
  EXPECT_EQ(job.pages, std::nullopt);
}

// The job's name is the standard item (Job Control writes its Job Name there); a pane's own
// forms of it are the device's business.
TEST_F(JobFromSettingsTest, TitleIsTheTicketsJobNameElseTheDocument) {
  session_.ticket().ppd["vantorel.print.PrintSettings.jobName31"] = "4A616872657362657269636874";  // "Jahresbericht"
  EXPECT_EQ(Job().title, "report.pdf");
  pf::TicketItem name;
  name.value = "Quarterly";
  session_.ticket().items["com.apple.print.JobInfo.PMJobName"] = name;
  EXPECT_EQ(Job().title, "Quarterly");
}

}  // namespace
}  // namespace cups_test
