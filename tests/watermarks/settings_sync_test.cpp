// The Watermarks pane's print settings: what Initialize refuses, what each control writes, and
// what reading brings back, on both families.
#include <gtest/gtest.h>

#include "watermarks_fixture.h"

namespace wmtest {
namespace {

using WatermarksSettingsTest = WatermarksPaneTest;

// Each case gives a sample printer one change in a scratch folder. The talvic model is renamed, or
// one family loses an option through PPDWithoutOption. Initialize must then answer with that
// case's status.
TEST_F(WatermarksSettingsTest, InitializeRefusesPrintersItCannotServe) {
  test_support::ScratchFolder folder;
  const struct {
    std::string ppd;
    OSStatus status;
  } cases[] = {
      // A talvic bundle serves only the models it lists.
      {EditedPPD(folder, "talvic-standard.ppd", "*ModelName: \"Talvic TC-3050\"", "*ModelName: \"Talvic TC-9999\""),
       -9530},
      // talvic needs the colour option; orvex needs every other one.
      {PPDWithoutOption(folder, "talvic-extended.ppd", "ARwmColor"), -30888},
      {PPDWithoutOption(folder, "orvex-sample.ppd", "ARwmOutline"), -30888},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppd);
    EXPECT_EQ(StartOn(c.ppd), c.status);
    // Stop runs after every case, whether the start passed or failed, so the next StartOn begins
    // without a pane from the case before.
    Stop();
  }
}

// Write runs with no control touched, so every value checked is what the pane takes from the orvex
// sample's own defaults.
TEST_F(WatermarksSettingsTest, DefaultsAreWrittenAsThePrinterDescribesThem) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Option("ARwmOnOff"), "False");
  EXPECT_EQ(Option("ARwmText"), "Confidential");
  EXPECT_EQ(Option("ARwmFont"), "Helvetica");
  EXPECT_EQ(Option("ARwmLocation"), "AllPages");
  EXPECT_EQ(Option("ARwmOutline"), "False");
  EXPECT_EQ(Option("ARwmTransparent"), "Transparent");
  EXPECT_EQ(Option("ARwmColor"), "Red");
  EXPECT_EQ(Setting("watermarks.custom"), "0");
  EXPECT_EQ(Setting("watermarks.text"), "434F4E464944454E5449414C");  // CONFIDENTIAL
  // A PPD font is chosen by default, so no font name is stored. The name key appears only when a
  // system font is picked.
  EXPECT_EQ(Setting("watermarks.font"), std::nullopt);
  EXPECT_EQ(Setting("watermarks.size"), "48");
  EXPECT_EQ(Setting("watermarks.angle"), "45");
  // The default colour is a preset keyword, so the custom-colour key is written empty.
  EXPECT_EQ(Setting("watermarks.color"), "");
  // The sizes and angles are the pane's own keys: their options are never written.
  EXPECT_EQ(Option("ARwmSize"), std::nullopt);
  EXPECT_EQ(Option("ARwmAngle"), std::nullopt);
}

// The text's stored form depends on the font and the language. A system font or a non-English
// LanguageVersion gives four hex digits per UTF-16 code unit, so "abc" becomes 006100620063.
// Otherwise there are two per byte, giving 616263. Empty text is stored as one space, 20 or 0020.
TEST_F(WatermarksSettingsTest, TextFormFollowsTheFontAndTheLanguage) {
  test_support::ScratchFolder folder;
  const std::string chinese =
      EditedPPD(folder, "orvex-sample.ppd", "*LanguageVersion: English", "*LanguageVersion: Chinese");
  const struct {
    std::string ppd;
    bool system_font;
    std::string text;
    std::string form;
  } cases[] = {
      {"orvex-sample.ppd", false, "", "20"},
      {"orvex-sample.ppd", true, "", "0020"},
      {"orvex-sample.ppd", false, "abc", "616263"},
      {"orvex-sample.ppd", true, "abc", "006100620063"},
      {chinese, false, "abc", "006100620063"},
      // The byte form is in the field's 8-bit encoding (Mac Roman here).
      {"orvex-sample.ppd", false, "caf\xC3\xA9", "6361668E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppd + " " + c.text);
    ASSERT_EQ(StartOn(c.ppd), 0);
    ASSERT_EQ(Click(kOnOff), 0);
    if (c.system_font) {
      ASSERT_EQ(Choose(kFontPopup, ItemNamed(kFontPopup, "Liberation Serif")), 0);
    }
    SetText(kText, c.text);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Setting("watermarks.text"), c.form);
    // Read back in the same form.
    SetText(kText, "something else");
    ASSERT_EQ(Read(), 0);
    // Empty text was stored as a space, so a single space is what reads back.
    EXPECT_EQ(Text(kText), c.text.empty() ? " " : c.text);
    Stop();
  }
}

TEST_F(WatermarksSettingsTest, SystemFontIsNamedByItsFullNameAndFoundAgain) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  // The PPD font's keyword must already be in ARwmFont before the switch, so that the test can
  // show the system font leaves it alone.
  ASSERT_EQ(Choose(kFontPopup, 2), 0);  // Times: a PPD font first
  ASSERT_EQ(Write(), 0);
  const std::int32_t liberation = ItemNamed(kFontPopup, "Liberation Serif");
  ASSERT_EQ(Choose(kFontPopup, liberation), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.font"), "Liberation Serif");
  EXPECT_EQ(Option("ARwmFont"), "Times");  // the printer's own choice is left as it was

  // A new pane over the same settings must find the popup item by the stored full name and give
  // the text field that font family.
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Value(kFontPopup), liberation);
  std::string family;
  ASSERT_EQ(pf::FMGetFontFamilyName(Control(kText)->font_style().font, &family), 0);
  EXPECT_EQ(family, "Liberation Serif");

  // A PPD font again removes the name.
  ASSERT_EQ(Choose(kFontPopup, 3), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.font"), std::nullopt);
  EXPECT_EQ(Option("ARwmFont"), "Courier");
}

// Every case stores a font name that no installed font has, and varies ARwmFont. A listed PPD font
// selects its own item, Courier at 3. An unknown keyword or a missing option gives item 1.
TEST_F(WatermarksSettingsTest, FontNameNoLongerInstalledFallsBackOnThePrintersFont) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  const struct {
    std::optional<std::string> ppd_font;
    std::int32_t item;
  } cases[] = {{"Courier", 3}, {"NoSuchFont", 1}, {std::nullopt, 1}};
  for (const auto& c : cases) {
    // For the nullopt case the key is first set and then erased, so the option is absent rather
    // than empty.
    settings()["ARwmFont"] = c.ppd_font.value_or("");
    if (!c.ppd_font) settings().erase("ARwmFont");
    SetSetting("watermarks.font", "Gone Sans Regular");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Value(kFontPopup), c.item) << c.ppd_font.value_or("(none)");
  }
}

// Typing after choosing a preset turns the popup to "(Custom)", which Restart shows as item 6, the
// last. ARwmText keeps entry 0's keyword, and the typed text lives only in watermarks.text.
TEST_F(WatermarksSettingsTest, CustomTextRoundTrip) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  ASSERT_EQ(Choose(kTextPopup, 2), 0);  // DRAFT
  SetText(kText, "");
  ASSERT_EQ(Type(kText, "Ours"), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.custom"), "1");
  EXPECT_EQ(Option("ARwmText"), "Confidential");  // entry 0 while "(Custom)" is chosen
  EXPECT_EQ(Setting("watermarks.text"), "4F757273");

  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Value(kTextPopup), 6);
  EXPECT_EQ(Items(kTextPopup).back(), "(Custom)");
  EXPECT_EQ(Text(kText), "Ours");
}

// One slider step is five degrees, so position 9 is 45. A stored 47 gives slider 9 but keeps "47"
// as the label. -30 gives -6. A non-number such as "x" gives slider 0, and the label shows it as
// stored.
TEST_F(WatermarksSettingsTest, AngleIsFiveDegreesASliderStep) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  pf::SetControlValue(Control(kAngleSlider), 9);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.angle"), "45");

  const struct {
    const char* written;
    std::int32_t slider;
    const char* label;
  } cases[] = {{"45", 9, "45"}, {"47", 9, "47"}, {"-30", -6, "-30"}, {"x", 0, "x"}};
  for (const auto& c : cases) {
    SetSetting("watermarks.angle", c.written);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Value(kAngleSlider), c.slider) << c.written;
    EXPECT_EQ(Text(kAngleValue), c.label) << c.written;
  }
  // With the angle key gone, Read falls back to slider 9 and the label "45". The stored size 60
  // sets both the size slider and its label.
  settings().erase(Key("watermarks.angle"));
  SetSetting("watermarks.size", "60");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kAngleSlider), 9);
  EXPECT_EQ(Text(kAngleValue), "45");
  EXPECT_EQ(Value(kSizeSlider), 60);
  EXPECT_EQ(Text(kSizeValue), "60");
}

// Item 9 asks the front end for a colour, and QueueColorAnswer supplies it. The colour is stored
// as three zero-padded five-digit components, while ARwmColor gets entry 1's keyword, "Red".
TEST_F(WatermarksSettingsTest, CustomColourIsWrittenWithEntryOne) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  pf::DefaultFrontEnd().QueueColorAnswer(pf::RGBColor{1, 2, 3});
  ASSERT_EQ(Choose(kColorPopup, 9), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.color"), "00001:00002:00003");
  EXPECT_EQ(Option("ARwmColor"), "Red");

  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Value(kColorPopup), 9);
  EXPECT_EQ(pane().color, (vantorel::watermarks::RGBColor16{1, 2, 3}));

  // A preset again: its keyword, and an empty custom colour.
  ASSERT_EQ(Choose(kColorPopup, 4), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.color"), "");
  EXPECT_EQ(Option("ARwmColor"), "Blue");
}

// On the talvic extended PPD, values the options list select their entries: Urgent 3, Behind 4,
// Magenta 6, Times 2. Unlisted values such as NoSuchPages and Maybe fall back to each option's
// default, which here is 0. The text field takes the entry's text, URGENT, rather than the
// keyword.
TEST_F(WatermarksSettingsTest, ReadingTakesMatchedEntriesElseEachOptionsDefault) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  settings()["ARwmOnOff"] = "True";
  settings()["ARwmText"] = "Urgent";
  settings()["ARwmLocation"] = "NoSuchPages";
  settings()["ARwmOutline"] = "Maybe";
  settings()["ARwmTransparent"] = "Behind";
  settings()["ARwmColor"] = "Magenta";
  settings()["ARwmFont"] = "Times";
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kOnOff), 1);
  EXPECT_EQ(Value(kTextPopup), 3);
  EXPECT_EQ(Text(kText), "URGENT");
  EXPECT_EQ(Value(kPages), 0);
  EXPECT_EQ(Value(kOutline), 0);
  EXPECT_EQ(Value(kTransparency), 4);
  EXPECT_EQ(Value(kColorPopup), 6);
  EXPECT_EQ(pane().color, (vantorel::watermarks::RGBColor16{65535, 0, 65535}));
  EXPECT_EQ(Value(kFontPopup), 2);
  // An outlined watermark shows the first transparency whatever the settings held.
  settings()["ARwmOutline"] = "True";
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kTransparency), 1);
  EXPECT_FALSE(Enabled(kTransparency));
}

// Without ARwmColor, the colour row and the sample are hidden. A stored custom colour is ignored
// on reading, so the preview is black, and Write emits neither colour key.
TEST_F(WatermarksSettingsTest, OrvexWithoutColourOptionWritesNoColourAndPrintsBlack) {
  test_support::ScratchFolder folder;
  ASSERT_EQ(StartOn(PPDWithoutOption(folder, "orvex-sample.ppd", "ARwmColor")), 0);

  EXPECT_FALSE(Control(kColorLabel)->visible());
  EXPECT_FALSE(Control(kColorPopup)->visible());
  EXPECT_FALSE(Control(kSample)->visible());
  SetSetting("watermarks.color", "00001:00002:00003");  // left over from another printer
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(pane().color, (vantorel::watermarks::RGBColor16{0, 0, 0}));
  // Clearing first means a key that is absent after Write can only be one that Write never set.
  settings().clear();
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Option("ARwmColor"), std::nullopt);
  EXPECT_EQ(Setting("watermarks.color"), std::nullopt);

  // The watermark is switched on so that the summary has rows, and none of them may be a Color
  // row.
  pf::SetControlValue(Control(kOnOff), 1);
  for (const auto& [title, value] : SummaryRows()) EXPECT_NE(title, "Color");
}

// A null context or a null session gives the same status whichever direction is asked for.
TEST_F(WatermarksSettingsTest, SyncWithoutContextOrSession) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  EXPECT_EQ(ops().sync(nullptr, &session(), vantorel::kSyncControlsToSettings), -30879);
  EXPECT_EQ(ops().sync(raw_context(), nullptr, vantorel::kSyncSettingsToControls), -30879);
}

}  // namespace
}  // namespace wmtest
