// The rules of the pane window: the lock, ColorSync and toner save forcing, the image-type
// presets, the gray slider's pure black rule, print priority's effect on trapping, the summary.
#include <gtest/gtest.h>

#include "color_fixture.h"

namespace colortest {
namespace {

using namespace vantorel;

class RulesTest : public ColorPaneTest {};

// Each control's enabled state is recorded first, so unlocking is checked to give back exactly
// what the rules had, not to enable everything.
TEST_F(RulesTest, TheLockDimsEverythingAndGivesBackWhatTheRulesSay) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  const std::int32_t controls[] = {kColorSync, kColorMode, kPriority, kImageType, kGraySlider,
                                   kPureBlack, kOverprint, kSaveToner, kAdjust, kAdvanced};
  std::map<std::int32_t, bool> before;
  for (std::int32_t id : controls) before[id] = Enabled(id);
  ASSERT_EQ(Click(kLock), 0);
  for (std::int32_t id : controls) EXPECT_FALSE(Enabled(id)) << id;
  ASSERT_EQ(Click(kLock), 0);
  for (std::int32_t id : controls) EXPECT_EQ(Enabled(id), before[id]) << id;
}

TEST_F(RulesTest, ColorSyncTurnsTonerSaveOffAndForcesTheImageType) {
  for (const char* ppd : {"orvex-sample.ppd", "talvic-standard.ppd"}) {
    SCOPED_TRACE(ppd);
    ASSERT_EQ(StartOn(ppd), 0);
    // Image type 3 and toner save are set first. This shows ColorSync clears toner save, returns
    // the image type to 1, and dims those controls and Advanced, on both the full and standard
    // layouts.
    Select(kImageType, 3);
    ASSERT_EQ(Click(kSaveToner), 0);
    ASSERT_EQ(Click(kColorSync), 0);
    EXPECT_EQ(Value(kSaveToner), 0);
    EXPECT_EQ(Value(kImageType), 1);
    for (std::int32_t id : {kImageType, kSaveToner, kAdvanced}) EXPECT_FALSE(Enabled(id)) << id;
    // Stop ends this pane so the next pass of the loop starts a fresh session.
    Stop();
  }
}

TEST_F(RulesTest, TonerSaveForcesTheFamilysPrintPriority) {
  struct Case {
    const char* ppd;
    std::int32_t priority;
  };
  for (const Case& c : {Case{"orvex-sample.ppd", 2}, Case{"talvic-extended.ppd", 1}, Case{"talvic-oem.ppd", 1}}) {
    SCOPED_TRACE(c.ppd);
    ASSERT_EQ(StartOn(c.ppd), 0);
    // 3 − priority picks the other item of the two (2 gives 1, 1 gives 2), so toner save is seen
    // to change the value.
    Select(kPriority, 3 - c.priority);
    ASSERT_EQ(Click(kSaveToner), 0);
    EXPECT_EQ(Value(kPriority), c.priority);
    EXPECT_FALSE(Enabled(kPriority));
    Stop();
  }
}

TEST_F(RulesTest, StandardImageTypeThreeAppliesItsPresets) {
  ASSERT_EQ(StartOn("talvic-standard.ppd"), 0);
  // CMYK is turned on first so the preset clearing it to 0 is visible.
  Select(kCMYK, 1);
  Select(kImageType, 3);
  EXPECT_EQ(Value(kScreening), 3);
  EXPECT_EQ(Value(kIntent), 2);
  EXPECT_EQ(Value(kPureBlack), 1);
  EXPECT_EQ(Value(kOverprint), 0);
  EXPECT_EQ(Value(kGrayPopup), 2);
  EXPECT_EQ(Value(kCMYK), 0);
  EXPECT_FALSE(Enabled(kOverprint));  // not the manual image type
  EXPECT_FALSE(Enabled(kGrayPopup));
}

TEST_F(RulesTest, ExtendedGraySliderAtTwoForcesPureBlack) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  Select(kImageType, 7);
  Select(kGraySlider, 4);
  // Pure black is turned off through the control alone, without the rules, so the slide to 2 is
  // what turns it back on and dims it.
  pf::SetControlValue(Control(kPureBlack), 0);
  ASSERT_EQ(pf::SlideTo(Control(kGraySlider), 2), 0);
  EXPECT_EQ(Value(kPureBlack), 1);
  EXPECT_FALSE(Enabled(kPureBlack));
}

TEST_F(RulesTest, FullLayoutPrintPriorityOneClearsTrappingAndSharpness) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  // Priority 2 comes first so trapping and sharpness can be set. Priority 1 then clears trapping
  // to 0 and returns sharpness to 1.
  Select(kPriority, 2);
  Select(kTrapping, 1);
  Select(kSharpness, 3);
  Select(kPriority, 1);
  EXPECT_EQ(Value(kTrapping), 0);
  EXPECT_EQ(Value(kSharpness), 1);
}

TEST_F(RulesTest, TheSummaryLeavesOutTheAdvancedRowsWhileColorSyncIsOn) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  std::vector<std::string> titles, values;
  // The summary fills parallel title and value lists. With ColorSync off it includes Rendering
  // Intent, but not Simulation Profile while CMYK simulation is off.
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Rendering Intent"), titles.end());
  EXPECT_EQ(std::find(titles.begin(), titles.end(), "Simulation Profile"), titles.end());  // CMYK off
  ASSERT_EQ(Click(kColorSync), 0);
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  // With ColorSync on, the summary is exactly these seven rows, led by ColorSync with the value
  // "On".
  EXPECT_EQ(titles, (std::vector<std::string>{"ColorSync", "Color Mode", "Print Priority", "Neutral Gray",
                                              "Pure Black Print", "Black Overprint", "Toner Save"}));
  EXPECT_EQ(values.front(), "On");
  // A null context gives −9530 instead of a summary.
  EXPECT_EQ(ops().get_summary_text(nullptr, &titles, &values), -9530);
}

}  // namespace
}  // namespace colortest
