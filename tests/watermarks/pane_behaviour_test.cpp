// The Watermarks pane as a person uses it: the font menu, the custom text, the interlocks, the
// sliders, the colour popup and picker, the colour sample, the text field's style and the
// summary.
#include <gtest/gtest.h>

#include <filesystem>

#include "watermarks_fixture.h"

namespace wmtest {
namespace {

using WatermarksBehaviourTest = WatermarksPaneTest;

// Expects exactly one fill on the sample. If there is none, it returns a default-built fill so the
// calling test can continue.
pf::FillRectOp SampleFill(pf::ControlRef sample) {
  EXPECT_EQ(sample->drawing().size(), 1u);
  return sample->drawing().empty() ? pf::FillRectOp{} : sample->drawing().front();
}

TEST_F(WatermarksBehaviourTest, FontMenuListsPrinterFontsThenTrueTypeSystemFontsOnce) {
  test_support::ScratchFolder folder;
  const struct {
    std::string ppd;
    std::vector<std::string> items;
  } cases[] = {
      // The sample printer has DejaVu Sans itself; the CFF and Type 1 fonts are left out.
      {"orvex-sample.ppd", {"Helvetica", "Times", "Courier", "DejaVu Sans", "Liberation Serif"}},
      // A printer font of the same name in other letters still hides the system font.
      {EditedPPD(folder, "orvex-sample.ppd", "DejaVuSans/DejaVu Sans", "DejaVuSans/DEJAVU sans"),
       {"Helvetica", "Times", "Courier", "DEJAVU sans", "Liberation Serif"}},
      // A printer without it lists the system font.
      {"talvic-standard.ppd", {"Helvetica", "Times", "Courier", "DejaVu Sans", "Liberation Serif"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ppd);
    ASSERT_EQ(StartOn(c.ppd), 0);
    // Printer fonts come first, then system fonts whose names no printer font matches, ignoring
    // case. The popup's maximum equals the item count.
    EXPECT_EQ(Items(kFontPopup), c.items);
    EXPECT_EQ(pf::GetControlMaximum(Control(kFontPopup)), static_cast<std::int32_t>(c.items.size()));
    // Only printer fonts are counted: talvic-standard lacks DejaVu Sans, so it has 3; the orvex
    // cases have 4.
    EXPECT_EQ(pane().ppdFontCount, c.ppd == "talvic-standard.ppd" ? 3 : 4);
    Stop();
  }
}

// The system's fonts are read when the pane is first shown, or when the settings name a font:
// until then the menu holds the printer's fonts.
TEST_F(WatermarksBehaviourTest, SystemFontsListedWhenShownOrNamedBySettings) {
  const std::vector<std::string> printer_fonts = {"Helvetica", "Times", "Courier", "DejaVu Sans"};
  // Not shown yet, so the menu holds only the printer's fonts.
  ASSERT_EQ(StartOn("orvex-sample.ppd", "Office_MFP", /*shown=*/false), 0);
  EXPECT_EQ(Items(kFontPopup), printer_fonts);
  // Showing the pane adds Liberation Serif. DejaVu Sans is already a printer font, so only one
  // item is added.
  ASSERT_EQ(ops().open(raw_context()), 0);
  EXPECT_EQ(Items(kFontPopup).size(), printer_fonts.size() + 1);
  ASSERT_EQ(ops().open(raw_context()), 0);  // shown again: listed once
  EXPECT_EQ(Items(kFontPopup).size(), printer_fonts.size() + 1);
  Stop();

  // A font named in the settings makes Read list the system fonts without the pane being shown.
  SetSetting("watermarks.font", "Liberation Serif");
  ASSERT_EQ(Start(Operations(false)), 0);
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Items(kFontPopup).back(), "Liberation Serif");
  // The popup value is 1-based: 4 printer fonts + 1 = 5, the last item.
  EXPECT_EQ(Value(kFontPopup), static_cast<std::int32_t>(printer_fonts.size() + 1));
}

TEST_F(WatermarksBehaviourTest, SystemFontFilterRules) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  // Finds the system menu entry with this name and takes its family's instance 0. If there is
  // none, it records a failure and returns kInvalidFont.
  const auto font_of = [](const std::string& family_name) {
    for (const pf::FontMenuEntry& entry : pf::SystemFontMenuEntries()) {
      pf::FMFont font = pf::kInvalidFont;
      if (entry.name == family_name && pf::FMGetFontFromFontFamilyInstance(entry.family, 0, &font, nullptr) == 0)
        return font;
    }
    ADD_FAILURE() << "no font " << family_name;
    return pf::kInvalidFont;
  };
  using vantorel::watermarks::KeepSystemFont;
  const std::vector<std::string> ppd_fonts = {"Helvetica", "Times"};
  EXPECT_TRUE(KeepSystemFont(font_of("Liberation Serif"), "Liberation Serif", ppd_fonts));
  // The printer font list is compared without regard to case, so "LIBERATION SERIF" hides the
  // system font.
  EXPECT_FALSE(KeepSystemFont(font_of("Liberation Serif"), "Liberation Serif", {"LIBERATION SERIF"}));
  EXPECT_FALSE(KeepSystemFont(font_of("Nimbus Sans"), "Nimbus Sans", ppd_fonts));    // OpenType CFF
  EXPECT_FALSE(KeepSystemFont(font_of("Nimbus Roman"), "Nimbus Roman", ppd_fonts));  // Type 1
  // The 'head' table as the file holds it: its magic number at offset 12.
  unsigned char magic[4] = {};
  std::size_t length = 0;
  // Four bytes are read at offset 12 of 'head', but the returned length is the whole table's 54
  // bytes.
  ASSERT_EQ(pf::FMGetFontTable(font_of("Liberation Serif"), pf::FourCC("head"), 12, 4, magic, &length), 0);
  EXPECT_EQ(length, 54u);
  EXPECT_EQ(std::vector<unsigned char>(magic, magic + 4), (std::vector<unsigned char>{0x5F, 0x0F, 0x3C, 0xF5}));
}

TEST_F(WatermarksBehaviourTest, ChoosingAFontRestylesTheTextField) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  pf::ControlRef field = Control(kText);
  // A printer font: the colour only.
  EXPECT_EQ(field->font_style().flags, pf::kControlUseForeColorMask);
  EXPECT_EQ(field->font_style().foreColor, (pf::RGBColor{65535, 0, 0}));

  // A system font adds the font flag and sets the font to that family. The colour is kept.
  ASSERT_EQ(Choose(kFontPopup, ItemNamed(kFontPopup, "Liberation Serif")), 0);
  ASSERT_TRUE(field->font_style().flags & pf::kControlUseFontMask);
  std::string family;
  ASSERT_EQ(pf::FMGetFontFamilyName(field->font_style().font, &family), 0);
  EXPECT_EQ(family, "Liberation Serif");
  EXPECT_EQ(field->font_style().foreColor, (pf::RGBColor{65535, 0, 0}));

  // Item 4 is blue. Changing the colour leaves the font flag set.
  ASSERT_EQ(Choose(kColorPopup, 4), 0);  // blue: the font stays
  EXPECT_EQ(field->font_style().foreColor, (pf::RGBColor{0, 0, 65535}));
  EXPECT_TRUE(field->font_style().flags & pf::kControlUseFontMask);

  // Item 1, a printer font, clears the font flag again.
  ASSERT_EQ(Choose(kFontPopup, 1), 0);
  EXPECT_FALSE(field->font_style().flags & pf::kControlUseFontMask);
}

TEST_F(WatermarksBehaviourTest, CustomTextIsKeptAcrossPresetSwitches) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  // Item 6 is "(Custom)". With no saved custom text, the field keeps the preset's text.
  ASSERT_EQ(Choose(kTextPopup, 6), 0);  // "(Custom)" with nothing saved: the field stays
  EXPECT_EQ(Text(kText), "CONFIDENTIAL");
  SetText(kText, "Board only");
  // Leaving Custom saves the typed text, and returning to item 6 puts it back.
  ASSERT_EQ(Choose(kTextPopup, 2), 0);
  EXPECT_EQ(Text(kText), "DRAFT");
  ASSERT_EQ(Choose(kTextPopup, 3), 0);
  EXPECT_EQ(Text(kText), "URGENT");
  ASSERT_EQ(Choose(kTextPopup, 6), 0);
  EXPECT_EQ(Text(kText), "Board only");
}

TEST_F(WatermarksBehaviourTest, TypingSwitchesToCustomAndKeepsTheTypedText) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  ASSERT_EQ(Choose(kTextPopup, 6), 0);
  SetText(kText, "Old own text");
  ASSERT_EQ(Choose(kTextPopup, 2), 0);  // saves "Old own text"
  // Typing into preset text switches the popup to Custom. The keystroke is added to the shown
  // text, and the saved "Old own text" is not restored.
  ASSERT_EQ(Type(kText, "!"), 0);
  EXPECT_EQ(Value(kTextPopup), 6);
  EXPECT_EQ(Text(kText), "DRAFT!");
  // Paste is refused.
  ASSERT_EQ(pf::PasteText(Control(kText), "pasted"), 0);
  EXPECT_EQ(Text(kText), "DRAFT!");
}

TEST_F(WatermarksBehaviourTest, OnOffDimsEverythingButItself) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  // While watermarks are off, the group and the sample are disabled.
  EXPECT_FALSE(Enabled(kGroup));
  EXPECT_FALSE(Enabled(kSample));
  ASSERT_EQ(Click(kOnOff), 0);
  EXPECT_TRUE(Enabled(kGroup));
  EXPECT_TRUE(Enabled(kSample));
  EXPECT_TRUE(Enabled(kFontPopup));
}

TEST_F(WatermarksBehaviourTest, OutlineForcesAndDimsTheFirstTransparency) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  // Outline forces the first transparency choice and dims it. Turning outline off enables the
  // control again but keeps that choice, which is written as "Transparent".
  ASSERT_EQ(Click(kTransparency, 3), 0);
  ASSERT_EQ(Click(kOutline), 0);
  EXPECT_EQ(Value(kTransparency), 1);
  EXPECT_FALSE(Enabled(kTransparency));
  ASSERT_EQ(Click(kOutline), 0);
  EXPECT_EQ(Value(kTransparency), 1);
  EXPECT_TRUE(Enabled(kTransparency));
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Option("ARwmTransparent"), "Transparent");
}

TEST_F(WatermarksBehaviourTest, SlidersShowTheirValueWhileDragged) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  // While dragging, the label shows the value at once. Slider position -4 shows -20, so each angle
  // step is 5, and ending the track commits the settings written below.
  ASSERT_EQ(pf::TrackSliderTo(Control(kSizeSlider), 72), 0);
  EXPECT_EQ(Text(kSizeValue), "72");
  ASSERT_EQ(pf::TrackSliderTo(Control(kAngleSlider), -4), 0);
  EXPECT_EQ(Text(kAngleValue), "-20");
  ASSERT_EQ(pf::EndSliderTracking(Control(kAngleSlider)), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.size"), "72");
  EXPECT_EQ(Setting("watermarks.angle"), "-20");
}

TEST_F(WatermarksBehaviourTest, SlidersLeftBehindByTheirPaneDoNothing) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  pf::ControlRef slider = Control(kSizeSlider);
  pf::ControlRef label = Control(kSizeValue);
  // After terminate and ForgetContext, tracking a slider still returns 0, but the label keeps its
  // old "48".
  ASSERT_EQ(ops().terminate(raw_context(), 0), 0);
  ForgetContext();
  ASSERT_EQ(pf::TrackSliderTo(slider, 100), 0);
  std::string shown;
  CopyStaticTextCFString(label, &shown);
  EXPECT_EQ(shown, "48");
}

TEST_F(WatermarksBehaviourTest, ColourPopupPaintsTheSampleAndAsksThePickerForCustom) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(ops().open(raw_context()), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  pf::ControlRef sample = Control(kSample);
  EXPECT_EQ(SampleFill(sample).red, 1.0);  // red at the start, as the printer's default

  // Item 8 is gray. The fill covers the sample's whole bounds and is opaque.
  ASSERT_EQ(Choose(kColorPopup, 8), 0);  // gray
  const pf::FillRectOp gray = SampleFill(sample);
  EXPECT_NEAR(gray.red, 34020 / 65535.0, 1e-9);
  EXPECT_EQ(gray.alpha, 1.0);
  EXPECT_EQ(gray.rect, sample->bounds());

  // The queued answer is what the picker returns when item 9 (custom) is chosen. The picker is
  // prompted exactly once, and both the sample and the field take the answer.
  pf::DefaultFrontEnd().QueueColorAnswer(pf::RGBColor{0, 32768, 65535});
  ASSERT_EQ(Choose(kColorPopup, 9), 0);
  ASSERT_EQ(pf::DefaultFrontEnd().color_prompts().size(), 1u);
  EXPECT_EQ(pf::DefaultFrontEnd().color_prompts()[0], "Select a new palette color.");
  EXPECT_NEAR(SampleFill(sample).green, 32768 / 65535.0, 1e-9);
  EXPECT_EQ(Control(kText)->font_style().foreColor, (pf::RGBColor{0, 32768, 65535}));
}

TEST_F(WatermarksBehaviourTest, CancelledColourPickerChangesNothing) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(ops().open(raw_context()), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  ASSERT_EQ(Choose(kColorPopup, 3), 0);  // green
  const std::vector<pf::FillRectOp> before = Control(kSample)->drawing();
  // nullopt stands for a cancelled picker. The popup stays on item 9, but the colour, the sample
  // drawing and the field colour keep the earlier green.
  pf::DefaultFrontEnd().QueueColorAnswer(std::nullopt);
  ASSERT_EQ(Choose(kColorPopup, 9), 0);
  EXPECT_EQ(Value(kColorPopup), 9);
  EXPECT_EQ(pane().color, (vantorel::watermarks::RGBColor16{0, 65535, 0}));
  EXPECT_EQ(Control(kSample)->drawing(), before);
  EXPECT_EQ(Control(kText)->font_style().foreColor, (pf::RGBColor{0, 65535, 0}));
}

TEST_F(WatermarksBehaviourTest, SummaryShowsEverySettingWhileOn) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  // While off, the summary has one row. While on, it lists every setting in a fixed order, with a
  // picker colour shown as "Custom".
  EXPECT_EQ(SummaryRows(), (std::vector<std::pair<std::string, std::string>>{{"Watermarks", "Off"}}));
  ASSERT_EQ(Click(kOnOff), 0);
  ASSERT_EQ(Choose(kTextPopup, 6), 0);
  SetText(kText, "Ours");
  ASSERT_EQ(Click(kOutline), 0);
  ASSERT_EQ(Click(kPages), 0);
  pf::DefaultFrontEnd().QueueColorAnswer(pf::RGBColor{1, 2, 3});
  ASSERT_EQ(Choose(kColorPopup, 9), 0);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Watermarks", "On"},       {"Text", "Ours"},     {"Size", "48"},
      {"Angle", "45"},            {"Font", "Helvetica"}, {"Outline", "On"},
      {"Transparency", "Transparent"}, {"Color", "Custom"}, {"Pages", "First Page Only"}};
  EXPECT_EQ(SummaryRows(), expected);
}

TEST_F(WatermarksBehaviourTest, ControlsAreTitledFromThePrinter) {
  ASSERT_EQ(StartOn("talvic-oem.ppd"), 0);
  std::string title;
  pf::CopyControlTitleAsCFString(Control(kOnOff), &title);
  EXPECT_FALSE(title.empty());
  pf::CopyControlTitleAsCFString(Control(kPages), &title);
  // The Pages checkbox takes its title from the text of the Pages option's second choice in the
  // PPD.
  EXPECT_EQ(title, pane().options[vantorel::kPagesOption].list[1][kUIChoiceText]);
  EXPECT_EQ(Items(kColorPopup).back(), "Custom...");
  // The colour popup has 9 items, ending with "Custom...".
  EXPECT_EQ(Items(kColorPopup).size(), 9u);
}

// A copy of a TrueType font whose Macintosh full name records are renamed away (name id 4 becomes
// 0x7FFF), as in fonts made for Windows only; FreeType does not check table checksums.
std::filesystem::path WithoutMacintoshFullName(const test_support::ScratchFolder& folder, const std::string& file) {
  std::string font = test_support::ReadFile(file);
  // Big-endian readers over the font bytes.
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>((static_cast<unsigned char>(font[at]) << 8) | static_cast<unsigned char>(font[at + 1]));
  };
  const auto u32 = [&](std::size_t at) { return (u16(at) << 16) | u16(at + 2); };
  std::size_t renamed = 0;
  // Walks the table directory: the table count is at offset 4 and 16-byte entries start at 12,
  // each holding its tag and, at +8, the table's offset.
  for (std::size_t table = 0; table < u16(4); ++table) {
    const std::size_t entry = 12 + 16 * table;
    if (font.compare(entry, 4, "name") != 0) continue;
    const std::size_t name = u32(entry + 8);
    // In 'name', the record count is at +2 and 12-byte records start at +6. The platform id is at
    // the record's start and the name id at +6, whose two bytes are overwritten.
    for (std::size_t record = 0; record < u16(name + 2); ++record) {
      const std::size_t at = name + 6 + 12 * record;
      if (u16(at) == pf::kFontMacintoshPlatform && u16(at + 6) == pf::kFontFullName) {
        font[at + 6] = '\x7F';
        font[at + 7] = '\xFF';
        ++renamed;
      }
    }
  }
  EXPECT_GT(renamed, 0u) << file << " has no Macintosh full name to take away";
  return folder.Write("WindowsOnly.ttf", font);
}

TEST_F(WatermarksBehaviourTest, FullNameIsTheMacintoshEnglishOneElseTheWindowsOne) {
  test_support::ScratchFolder folder;
  TestFonts windows_only;
  // Only these two files serve as system fonts for this test. The Liberation Serif copy keeps just
  // its Windows full name.
  windows_only.Use({TestFonts::kDejaVuSans, WithoutMacintoshFullName(folder, TestFonts::kLiberationSerif).string()});
  ASSERT_EQ(StartOn("talvic-standard.ppd"), 0);
  ASSERT_EQ(Click(kOnOff), 0);
  using vantorel::watermarks::FontFullName;
  using vantorel::watermarks::FontWithFullName;

  ASSERT_EQ(Choose(kFontPopup, ItemNamed(kFontPopup, "DejaVu Sans")), 0);
  std::string mac;
  EXPECT_EQ(pf::ATSUFindFontName(pane().font, pf::kFontFullName, pf::kFontMacintoshPlatform, pf::kFontRomanScript,
                                 pf::kFontEnglishLanguage, 512, &mac),
            0);
  // DejaVu Sans has a Macintosh English full name, and FontFullName returns exactly that.
  EXPECT_EQ(FontFullName(pane().font), mac);

  ASSERT_EQ(Choose(kFontPopup, ItemNamed(kFontPopup, "Liberation Serif")), 0);
  const pf::FMFont liberation = pane().font;
  EXPECT_EQ(pf::ATSUFindFontName(liberation, pf::kFontFullName, pf::kFontMacintoshPlatform, pf::kFontRomanScript,
                                 pf::kFontEnglishLanguage, 512, &mac),
            pf::kATSUNoFontNameErr);
  EXPECT_EQ(FontFullName(liberation), "Liberation Serif");
  EXPECT_EQ(FontWithFullName("Liberation Serif"), liberation);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("watermarks.font"), "Liberation Serif");
  // The saved full name survives Restart and selects the same menu item.
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Value(kFontPopup), ItemNamed(kFontPopup, "Liberation Serif"));
}

}  // namespace
}  // namespace wmtest
