// Robustness on PPD files made by others: CUPS's own sample drivers, compiled with ppdc, and
// the project's sample printers. Every option becomes a UI list, and the marks stay as they were.
#include <gtest/gtest.h>

#include "framework/ppd_access.h"
#include "ppd_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsSampleDrivers = "/usr/share/cups/drv/sample.drv";

void ListEveryOption(const fs::path& path) {
  SCOPED_TRACE(path.string());
  pf::PrintSession session;
  std::string error;
  ASSERT_TRUE(session.OpenPPD(path.string(), &error)) << error;
  ppd_file_t* ppd = pf::GetPPDRefFromSession(&session);
  const auto marks = ppdtest::CaptureMarks(ppd);
  UIList all;
  std::int16_t total = 0;
  for (const std::string& keyword : ppdtest::OptionKeywords(ppd)) {
    SCOPED_TRACE(keyword);
    ppd_option_t* option = ppdFindOption(ppd, keyword.c_str());
    ASSERT_NE(option, nullptr);
    std::int16_t marked = -1;
    const std::int16_t before = total;
    const pf::OSStatus status = GetUIListFromPPDByCUPS(ppd, keyword.c_str(), &all, &total, &marked);
    if (option->num_choices == 0) {
      EXPECT_EQ(status, kNoSuchPPDOption);
      continue;
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(total - before, option->num_choices);
    ppd_choice_t* default_choice = ppdFindMarkedChoice(ppd, keyword.c_str());
    if (default_choice) {
      EXPECT_EQ(all[static_cast<std::size_t>(before + marked)][kUIChoiceKeyword], default_choice->choice);
    }
    EXPECT_EQ(ppdtest::CaptureMarks(ppd), marks);
  }
  EXPECT_EQ(all.size(), static_cast<std::size_t>(total));
}

TEST(RealPPDs, CupsSampleDrivers) {
  if (!test_support::OnPath("ppdc")) GTEST_SKIP() << "ppdc is not installed";
  if (!fs::exists(kCupsSampleDrivers)) GTEST_SKIP() << kCupsSampleDrivers << " is not installed";
  test_support::ScratchFolder dir;
  ASSERT_EQ(test_support::RunChild({"ppdc", "-d", dir.path().string(), kCupsSampleDrivers}).exit_status, 0);
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    ListEveryOption(entry.path());
    ++count;
  }
  EXPECT_GT(count, 5);
}

TEST(RealPPDs, ProjectSamplePrinters) {
  for (const char* file : {"orvex-sample.ppd", "talvic-extended.ppd", "talvic-standard.ppd", "talvic-oem.ppd"}) {
    ListEveryOption(ppdtest::SamplePPD(file));
  }
}

}  // namespace
