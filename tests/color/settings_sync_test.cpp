// The settings model: the layout each printer gets, the options it reads and writes, the ticket
// trust check, the hard disk profiles, the colour adjustment keys, and printers the pane refuses.
#include <gtest/gtest.h>

#include "color_fixture.h"

namespace colortest {
namespace {

using namespace vantorel;

class SettingsSyncTest : public ColorPaneTest {};

struct LayoutCase {
  const char* ppd;
  ColorLayout layout;
  bool lock, graySlider, output, trapping;
};

TEST_F(SettingsSyncTest, EachPrinterGetsItsLayoutWithItsControls) {
  const LayoutCase cases[] = {
      {"orvex-sample.ppd", ColorLayout::kFull, true, true, true, true},
      {"talvic-extended.ppd", ColorLayout::kExtended, true, true, true, false},
      {"talvic-oem.ppd", ColorLayout::kOem, true, false, false, false},
      {"talvic-standard.ppd", ColorLayout::kStandard, false, false, false, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.ppd);
    ASSERT_EQ(StartOn(c.ppd), 0);
    EXPECT_EQ(pane().rules->layout, c.layout);
    const ColorControls& k = pane().controls;
    EXPECT_EQ(k.lock != nullptr, c.lock);
    EXPECT_EQ(k.graySlider != nullptr, c.graySlider);
    EXPECT_EQ(k.grayPopup == nullptr, c.graySlider);
    EXPECT_EQ(k.output != nullptr, c.output);
    EXPECT_EQ(k.trapping != nullptr, c.trapping);
    EXPECT_EQ(pane().controls.hueTitle, "Hue");
    // What Initialize's reading Sync and a write leave: every handled option, from the defaults.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Option("ARCMode"), "Auto");
    EXPECT_EQ(Option("ARCOProfile").has_value(), c.output);
    EXPECT_EQ(Option("ARCTrapping").has_value(), c.trapping);
    EXPECT_EQ(Setting("color.saveSettings"), "0");
    EXPECT_EQ(session().ticket().items.at("vantorel.print.PrintSettings.colorAdjust.on").value, "0");
    Stop();
  }
}

TEST_F(SettingsSyncTest, ValuesComeBackFromATrustedTicket) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  Select(kColorMode, 2);
  Select(kImageType, 7);  // manual: no presets
  Select(kIntent, 3);
  Select(kPureBlackSlider, 3);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Option("ARCPureB"), "TextGraphics");
  Select(kColorMode, 1);
  Select(kIntent, 1);
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kColorMode), 2);
  EXPECT_EQ(Value(kIntent), 3);
  EXPECT_EQ(Value(kPureBlackSlider), 3);
}

TEST_F(SettingsSyncTest, AnUntrustedTicketIsIgnoredBothWays) {
  // A ticket made for another printer: the output profile is there exactly when the printer lacks it.
  struct Case {
    const char* ppd;
    bool add_output_profile;
  };
  for (const Case& c : {Case{"orvex-sample.ppd", false}, Case{"talvic-standard.ppd", true}}) {
    SCOPED_TRACE(c.ppd);
    OpenSession(c.ppd);
    settings()["ARCMode"] = "Gray";
    settings()[Key("color.saveSettings")] = "1";
    if (c.add_output_profile) settings()["ARCOProfile"] = "Standard";
    ASSERT_EQ(Start(Operations(std::string(c.ppd).starts_with("talvic"))), 0);
    EXPECT_EQ(Value(kColorMode), 1);  // the PPD default, not "Gray"
    if (pane().controls.lock) {
      EXPECT_EQ(Value(kLock), 0);
    }
    Stop();
    // Trusted, the same ticket is taken.
    if (c.add_output_profile) {
      settings().erase("ARCOProfile");
    } else {
      settings()["ARCOProfile"] = "Standard";
    }
    ASSERT_EQ(Start(Operations(std::string(c.ppd).starts_with("talvic"))), 0);
    EXPECT_EQ(Value(kColorMode), 3);
    Stop();
  }
}

TEST_F(SettingsSyncTest, WithoutTheHardDiskItsProfilesFallBackToTheDefault) {
  test_support::ScratchFolder folder;
  OpenSession(EditedPPD(folder, "orvex-sample.ppd", "*DefaultOption8: Installed", "*DefaultOption8: NotInstalled"));
  settings()["ARCOProfile"] = "Standard";
  settings()["ARCSProfile"] = "HardDisk";  // the last item
  settings()["ARCOType"] = "Manual";
  ASSERT_EQ(Start(Operations(false)), 0);
  EXPECT_FALSE(pane().option8);
  EXPECT_EQ(Value(kSource), pane().options[kSourceProfileOption].defaultEntry + 1);
}

TEST_F(SettingsSyncTest, AnAdjustmentThatIsOffLeavesTheFilterAndItsValues) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  auto& items = session().ticket().items;
  items["com.apple.print.PrintSettings.QuartzFilter"].value = "file:///earlier.qfilter";
  items["vantorel.print.PrintSettings.colorAdjust.hue"].value = "40";
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.on").value, "0");
  EXPECT_EQ(items.at("com.apple.print.PrintSettings.QuartzFilter").value, "file:///earlier.qfilter");
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.hue").value, "40");
}

TEST_F(SettingsSyncTest, PrintersThePaneCannotServe) {
  test_support::ScratchFolder folder;
  // A required option missing.
  OpenSession(EditedPPD(folder, "orvex-sample.ppd", "*OpenUI *ARCScreen", "*OpenUI *ARCScreenX"));
  EXPECT_EQ(Start(Operations(false)), -30888);
  Stop();
  // A talvic model the bundle does not list.
  OpenSession("orvex-sample.ppd");
  EXPECT_EQ(Start(Operations(true)), -9530);
  Stop();
  // Optional options a layout does not handle are not required: the standard printer has no
  // output profile, and orvex's trapping is not asked of talvic.
  EXPECT_EQ(StartOn("talvic-standard.ppd"), 0);
}

}  // namespace
}  // namespace colortest
