// The sample printers in resources/ppd: valid PPD files that carry what each pane needs.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "framework/ppd_access.h"
#include "ppd_test_support.h"
#include "tests/support/child_process.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using ppdtest::SamplePPD;

// Colour options that every sample must carry and list with a marked default.
const std::vector<std::string> kCommonColorOptions = {
    "ARColorSync", "ARCMode", "ARCPPriority", "ARCNGray",    "ARCPureB", "ARCOverp", "ARSaveToner",
    "ARCOType",    "ARCCMYKS", "ARCSimProfile", "ARCIntent", "ARCSProfile", "ARCScreen"};
// Watermark options, also required in every sample.
const std::vector<std::string> kWatermarkOptions = {"ARwmOnOff",   "ARwmText",    "ARwmFont",
                                                    "ARwmSize",    "ARwmAngle",   "ARwmLocation",
                                                    "ARwmOutline", "ARwmTransparent", "ARwmColor"};

struct Sample {
  const char* file;
  const char* model;
  const char* manufacturer;
  std::vector<std::string> extra_options;   // beyond the common colour and watermark ones
  std::vector<std::string> absent_options;  // which the layout must not find
  // Number of ARCOType choices the sample must list.
  int image_types;
  // When true, ARCNGray needs at least three choices instead of two.
  bool wide;
  // Selects the full layout: ARCPureB is then a slider, not a check box, ARCSProfile needs four
  // choices, and ARCOProfile is checked.
  bool orvex;
};

const Sample kSamples[] = {
    {"orvex-sample.ppd", "Orvex MX-4170", "Orvex",
     {"Option8", "ARCOProfile", "ARCTrapping", "ARCSharpness", "ARDocControl", "ARDocColor"}, {}, 7, true, true},
    {"talvic-extended.ppd", "Talvic TC-5070", "Talvic", {"ARCOProfile"}, {"ARCTrapping", "ARCSharpness"}, 7, true, false},
    {"talvic-standard.ppd", "Talvic TC-3050", "Talvic", {}, {"ARCOProfile", "ARCTrapping", "ARCSharpness"}, 5, false, false},
    {"talvic-oem.ppd", "TIVEN CP-3055", "TIVEN", {}, {"ARCOProfile", "ARCTrapping", "ARCSharpness"}, 5, false, false},
};

// Starting each call from a zero count and an empty list gives just this option's entries. A
// failed status is recorded, but the empty list is still returned, so later size checks fail too.
UIList ListOf(ppd_file_t* ppd, const std::string& option, std::int16_t* marked = nullptr) {
  UIList list;
  std::int16_t count = 0, marked_index = -1;
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd, option.c_str(), &list, &count, &marked_index), 0) << option;
  if (marked) *marked = marked_index;
  return list;
}

// cupstestppd -q exits with 0 only when the file passes its conformance checks.
TEST(SamplePPDs, PassCupsTestPPD) {
  if (!test_support::OnPath("cupstestppd")) GTEST_SKIP() << "cupstestppd is not installed";
  for (const Sample& s : kSamples) {
    EXPECT_EQ(test_support::RunChild({"cupstestppd", "-q", SamplePPD(s.file).string()}).exit_status, 0) << s.file;
  }
}

TEST(SamplePPDs, CarryThePanesOptions) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    pf::PrintSession session;
    std::string error;
    ASSERT_TRUE(session.OpenPPD(SamplePPD(s.file).string(), &error)) << error;
    ppd_file_t* ppd = pf::GetPPDRefFromSession(&session);
    EXPECT_STREQ(ppd->modelname, s.model);
    EXPECT_STREQ(ppd->manufacturer, s.manufacturer);

    // The expected set is the common colour options, then the watermark options, then the sample's
    // extras.
    std::vector<std::string> options = kCommonColorOptions;
    options.insert(options.end(), kWatermarkOptions.begin(), kWatermarkOptions.end());
    options.insert(options.end(), s.extra_options.begin(), s.extra_options.end());
    for (const std::string& option : options) {
      SCOPED_TRACE(option);
      // ASSERT ends the whole test at the first missing option, because listing that option would
      // fail as well.
      ASSERT_TRUE(MyCheckPPDKeyByCUPS(ppd, option.c_str()));
      std::int16_t marked = -1;
      const UIList list = ListOf(ppd, option, &marked);
      // The panes start from the default entry, with every menu item enabled.
      EXPECT_GE(marked, 0);
      // No entry may start in conflict when only the defaults are marked.
      for (const UIListEntry& entry : list) EXPECT_EQ(entry[kUIConflict], kConflictFalse) << entry[kUIChoiceKeyword];
    }
    // Options listed as absent must not be found, so the layout leaves their controls out.
    for (const std::string& option : s.absent_options) EXPECT_FALSE(MyCheckPPDKeyByCUPS(ppd, option.c_str())) << option;
  }
}

TEST(SamplePPDs, ChoicesInThePositionsThePanesUse) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    // This opens the file directly, without a session, with defaults marked in the same way.
    auto ppd = ppdtest::OpenMarked(SamplePPD(s.file));
    ASSERT_TRUE(ppd);
    // Check boxes pick entry 0 when off and entry 1 when on.
    std::vector<std::string> check_boxes = {"ARColorSync", "ARCOverp",  "ARSaveToner", "ARCCMYKS",
                                            "ARwmOnOff",   "ARwmOutline"};
    // These optional check boxes are checked only in samples that carry them.
    for (const char* o : {"ARCTrapping", "ARDocControl"}) {
      if (MyCheckPPDKeyByCUPS(ppd.get(), o)) check_boxes.push_back(o);
    }
    if (!s.orvex) check_boxes.push_back("ARCPureB");  // the full layout's pure black is a slider
    for (const std::string& option : check_boxes) {
      const UIList list = ListOf(ppd.get(), option);
      ASSERT_EQ(list.size(), 2u) << option;
      EXPECT_EQ(list[0][kUIChoiceKeyword], "False") << option;
      EXPECT_EQ(list[1][kUIChoiceKeyword], "True") << option;
    }
    // The count varies by sample, but the last choice is Manual in every sample.
    EXPECT_EQ(ListOf(ppd.get(), "ARCOType").size(), static_cast<std::size_t>(s.image_types));
    EXPECT_EQ(ListOf(ppd.get(), "ARCOType").back()[kUIChoiceKeyword], "Manual");
    EXPECT_EQ(ListOf(ppd.get(), "ARwmColor").size(), 8u);
    EXPECT_EQ(ListOf(ppd.get(), "ARwmTransparent").size(), 4u);
    EXPECT_EQ(ListOf(ppd.get(), "ARwmLocation").size(), 2u);
    EXPECT_GE(ListOf(ppd.get(), "ARCMode").size(), 3u);
    EXPECT_GE(ListOf(ppd.get(), "ARCIntent").size(), 4u);
    EXPECT_GE(ListOf(ppd.get(), "ARCScreen").size(), 3u);
    EXPECT_GE(ListOf(ppd.get(), "ARCSProfile").size(), s.orvex ? 4u : 2u);  // image-type presets pick these
    if (s.orvex) {
      EXPECT_GE(ListOf(ppd.get(), "ARCOProfile").size(), 3u);
    }
    // Wide samples need a third ARCNGray choice.
    EXPECT_GE(ListOf(ppd.get(), "ARCNGray").size(), s.wide ? 3u : 2u);
  }
}

TEST(SamplePPDs, Latin1TextsAreRead) {
  auto oem = ppdtest::OpenMarked(SamplePPD("talvic-oem.ppd"));
  auto orvex = ppdtest::OpenMarked(SamplePPD("orvex-sample.ppd"));
  ASSERT_TRUE(oem && orvex);
  // The expected bytes are the texts as the list stores them after conversion, so a text read
  // without conversion would not match.
  EXPECT_EQ(ListOf(oem.get(), "ARSaveToner")[0][kUIOptionText], "\xC3\x89" "conomie de toner");
  EXPECT_EQ(ListOf(oem.get(), "ARCPPriority")[1][kUIChoiceText], "Haute qualit\xC3\xA9");
  EXPECT_EQ(ListOf(orvex.get(), "ARwmAngle")[1][kUIChoiceText], "45\xC2\xB0");
}

TEST(SamplePPDs, ConstraintsShowAsConflicts) {
  auto orvex = ppdtest::OpenMarked(SamplePPD("orvex-sample.ppd"));
  ASSERT_TRUE(orvex);
  // With Option8 NotInstalled, the constraints hit exactly one choice of each profile option, and
  // it is the last one.
  ppdMarkOption(orvex.get(), "Option8", "NotInstalled");
  for (const char* option : {"ARCSProfile", "ARCOProfile", "ARCSimProfile"}) {
    const UIList list = ListOf(orvex.get(), option);
    EXPECT_EQ(list.back()[kUIConflict], kConflictTrue) << option;
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const UIListEntry& e) { return e[kUIConflict] == kConflictTrue; }),
              1)
        << option;
  }

  auto talvic = ppdtest::OpenMarked(SamplePPD("talvic-standard.ppd"));
  ASSERT_TRUE(talvic);
  // With ColorSync on, toner save's second entry (True) conflicts.
  ppdMarkOption(talvic.get(), "ARColorSync", "True");
  EXPECT_EQ(ListOf(talvic.get(), "ARSaveToner")[1][kUIConflict], kConflictTrue);
  // With outline on, every transparency entry except the first conflicts.
  ppdMarkOption(talvic.get(), "ARwmOutline", "True");
  const UIList transparency = ListOf(talvic.get(), "ARwmTransparent");
  EXPECT_EQ(transparency[0][kUIConflict], kConflictFalse);
  for (std::size_t i = 1; i < transparency.size(); ++i) EXPECT_EQ(transparency[i][kUIConflict], kConflictTrue);
}

}  // namespace
