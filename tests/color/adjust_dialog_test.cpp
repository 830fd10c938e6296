// The colour adjustment dialog: opening from the pane's values, the arrows per sign, the live
// preview, the reset buttons, the check box, OK and Cancel.
#include <gtest/gtest.h>

#include "color_fixture.h"
#include "framework/pictures.h"
#include "panes/color/color_adjust_dialog.h"

namespace colortest {
namespace {

using namespace vantorel;

// The dialog is created by hand instead of through its modal loop, so tests can click, slide and
// read controls directly.
class AdjustDialogTest : public ColorPaneTest {
 protected:
  void SetUp() override {
    ColorPaneTest::SetUp();
    // Every test starts on the sample PPD.
    ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  }
  void TearDown() override {
    // Drops the dialog before the pane is torn down.
    pane().adjust.reset();
    ColorPaneTest::TearDown();
  }
  // The dialog as it opens, without its modal loop.
  ColorAdjustDialog& Open() {
    // Storing the dialog in pane().adjust is what TearDown clears, and it is where Picture is
    // looked up.
    pane().adjust = std::make_unique<ColorAdjustDialog>(pane());
    EXPECT_EQ(pane().adjust->Create(), 0);
    pf::ShowWindow(pane().adjust->window());
    return *pane().adjust;
  }
  pf::ImageRef Shown(pf::ControlRef view) { return view->image(); }
  pf::ImageRef Picture(const char* name, const char* type) { return pane().adjust->Picture(name, type); }
};

TEST_F(AdjustDialogTest, OpensWithThePanesValuesArrowsAndPreview) {
  // The hue slider shows the stored value, but the saturation and brightness sliders sit 50
  // higher. For example, stored saturation 10 shows as 60, and the value field shows the slider.
  pane().adjustment = ColorAdjustment{0, -20, 10, 0, 0};
  ColorAdjustDialog& dialog = Open();
  const AdjustControls& a = dialog.controls;
  EXPECT_EQ(pf::GetControlValue(a.onBox), 0);
  EXPECT_FALSE(pf::IsControlActive(a.hue));  // the sliders follow the check box
  EXPECT_EQ(pf::GetControlValue(a.hue), -20);
  EXPECT_EQ(pf::GetControlValue(a.saturation), 60);
  EXPECT_EQ(FieldText(a.saturationValue), "60");
  EXPECT_EQ(FieldText(a.hueCaption), "Hue:");
  // Even while off, the arrows and the preview show the stored values.
  EXPECT_EQ(Shown(a.hueArrow), Picture("hueclockwise", "png"));
  EXPECT_EQ(Shown(a.saturationArrow), Picture("saturationup", "png"));
  EXPECT_EQ(Shown(a.brightnessArrow), Picture("transparent", "png"));
  ASSERT_TRUE(Shown(a.preview));
  // Even while off, the preview is recoloured when it opens.
  EXPECT_NE(Shown(a.preview)->pixels, Picture("jellybeans", "jpg")->pixels);
  EXPECT_EQ(Shown(a.wheel), Picture("lab_a", "png"));
}

TEST_F(AdjustDialogTest, TheCheckBoxSwitchesBetweenThePreviewAsLoadedAndRecoloured) {
  pane().adjustment = ColorAdjustment{0, 90, 0, 0, 0};
  ColorAdjustDialog& dialog = Open();
  const AdjustControls& a = dialog.controls;
  ASSERT_EQ(pf::ClickControl(a.onBox), pf::noErr);  // sends 'chck'
  EXPECT_TRUE(pf::IsControlActive(a.hue));
  EXPECT_EQ(Shown(a.hueArrow), Picture("hueanticlockwise", "png"));
  ASSERT_EQ(pf::ClickControl(a.onBox), pf::noErr);
  EXPECT_FALSE(pf::IsControlActive(a.hue));
  // Switching off with the check box brings back the unrecoloured picture and clears the arrows.
  // This differs from opening while off.
  EXPECT_EQ(Shown(a.preview), Picture("jellybeans", "jpg"));
  EXPECT_EQ(Shown(a.hueArrow), Picture("transparent", "png"));
}

TEST_F(AdjustDialogTest, ResetAndSlidingUpdateAtOnce) {
  pane().adjustment = ColorAdjustment{1, 45, 0, 0, 0};
  ColorAdjustDialog& dialog = Open();
  const AdjustControls& a = dialog.controls;
  // 20 is 30 below the slider's 50, so the brightness arrow points down.
  ASSERT_EQ(pf::SlideTo(a.brightness, 20), pf::noErr);
  EXPECT_EQ(FieldText(a.brightnessValue), "20");
  EXPECT_EQ(Shown(a.brightnessArrow), Picture("brightnessdown", "png"));
  // Reset updates the slider, the field and the arrow without waiting for OK.
  ASSERT_EQ(pf::ClickControl(a.hueReset), pf::noErr);
  EXPECT_EQ(pf::GetControlValue(a.hue), 0);
  EXPECT_EQ(FieldText(a.hueValue), "0");
  EXPECT_EQ(Shown(a.hueArrow), Picture("transparent", "png"));
}

TEST_F(AdjustDialogTest, OkStoresTheValuesAndCancelDropsThem) {
  pane().adjustment = ColorAdjustment{0, 0, 0, 0, 7};
  {
    ColorAdjustDialog& dialog = Open();
    // SetControlValue sends no events, so only CopyToPane or Cancel decides what reaches the pane.
    pf::SetControlValue(dialog.controls.hue, 30);
    pf::SetControlValue(dialog.controls.saturation, 40);
    dialog.Cancel();
    EXPECT_EQ(pane().adjustment.hue, 0);
  }
  ColorAdjustDialog& dialog = Open();
  ASSERT_EQ(pf::ClickControl(dialog.controls.onBox), pf::noErr);
  pf::SetControlValue(dialog.controls.hue, 30);
  pf::SetControlValue(dialog.controls.saturation, 40);
  pf::SetControlValue(dialog.controls.brightness, 55);
  dialog.CopyToPane();
  EXPECT_EQ(pane().adjustment.on, 1);
  EXPECT_EQ(pane().adjustment.hue, 30);
  // The stored value is the slider minus 50: 40 gives -10, and brightness 55 gives 5. Tint is
  // never set in the dialog and keeps its 7.
  EXPECT_EQ(pane().adjustment.saturation, -10);
  EXPECT_EQ(pane().adjustment.brightness, 5);
  EXPECT_EQ(pane().adjustment.tint, 7);
}

TEST(PicturesTest, CorruptOrMissingPicturesGiveNothing) {
  test_support::ScratchFolder folder;
  // A non-picture, a PNG signature followed by garbage, and a missing file must each decode to
  // nothing.
  EXPECT_FALSE(DecodeJPEG(folder.Write("bad.jpg", "not a jpeg")));
  EXPECT_FALSE(DecodePNG(folder.Write("bad.png", "\x89PNG\r\n\x1a\n garbage")));
  EXPECT_FALSE(DecodePNG(folder.path() / "missing.png"));
  const std::string jpeg = test_support::ReadFile(SamplePPD("../color/jellybeans.jpg"));
  // A cut picture decodes partly or not at all; it never crashes.
  (void)DecodeJPEG(folder.Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)));
  const auto whole = DecodeJPEG(SamplePPD("../color/jellybeans.jpg"));
  ASSERT_TRUE(whole);
  EXPECT_GE(whole->width, 256);
  // Four bytes per pixel, with no padding between rows.
  EXPECT_EQ(whole->pixels.size(), static_cast<std::size_t>(whole->width) * whole->height * 4);
}

}  // namespace
}  // namespace colortest
