#pragma once
// A Watermarks pane in a print dialog window (tests/support/pane_fixture.h), driven through the
// operations of the family's build; the family follows the sample printer. The system's fonts
// are the test's own: a fontconfig configuration over a scratch folder holding two TrueType
// fonts (DejaVu Sans, Liberation Serif), an OpenType CFF font (Nimbus Sans) and a Type 1 font
// (Nimbus Roman), copied from the packages scripts/install-deps.sh installs.
#include <optional>
#include <string>
#include <vector>

#include "panes/watermarks/watermarks_pane.h"
#include "tests/support/pane_fixture.h"

namespace wmtest {

using pane_test::Key;
using pane_test::SamplePPD;
using vantorel::OSStatus;

// Control numbers ('pswm').
enum : std::int32_t {
  kOnOff = 100, kGroup = 200, kTextPopup = 213, kText = 215, kSizeValue = 223, kSizeSlider = 225,
  kAngleValue = 233, kAngleSlider = 235, kFontPopup = 243, kColorLabel = 260, kColorPopup = 261, kSample = 262,
  kOutline = 270, kPages = 280, kTransparency = 303,
};

// The fonts of the scratch folder, seen by fontconfig through a configuration of their own.
class TestFonts {
 public:
  static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kLiberationSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
  static constexpr const char* kNimbusSansCFF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
  static constexpr const char* kNimbusRomanType1 = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";

  // Copies the files and points the toolkit's fonts at them.
  void Use(const std::vector<std::string>& files);
  ~TestFonts();

 private:
  test_support::ScratchFolder folder_;
};

class WatermarksPaneTest : public pane_test::PaneTest<vantorel::WatermarksContext> {
 protected:
  WatermarksPaneTest()
      : PaneTest(vantorel::kWatermarksSignature,
                 {"vantorel.print.pde.orvex.Watermarks", "vantorel.print.pde.talvic.Watermarks"}) {}
  void SetUp() override;

 public:
  static const vantorel::PaneOperations& Operations(bool talvic);
  // A session on the sample printer (or a PPD file) and a new pane of the family's build, shown
  // in its dialog unless `shown` is false.
  OSStatus StartOn(const std::string& ppd, const std::string& queue = "Office_MFP", bool shown = true);
  // A new pane on the same settings (the first one terminated), shown.
  OSStatus Restart();
  // Chooses a popup item as a person does.
  OSStatus Choose(std::int32_t id, std::int32_t item) { return pf::SelectPopupItem(Control(id), item); }
  std::int32_t ItemNamed(std::int32_t popup, const std::string& text);
  std::vector<std::string> Items(std::int32_t popup);
  // The PPD option's value in the print settings.
  std::optional<std::string> Option(const std::string& keyword);
  std::vector<std::pair<std::string, std::string>> SummaryRows();

  TestFonts fonts_;

 private:
  OSStatus StartShown(bool shown);
  bool talvic_ = false;
};

// A copy of a sample printer with text replaced, in `folder`; its path.
std::string EditedPPD(const test_support::ScratchFolder& folder, const std::string& sample, const std::string& from,
                      const std::string& to);
// A copy of a sample printer without one option, in `folder`; its path.
std::string PPDWithoutOption(const test_support::ScratchFolder& folder, const std::string& sample,
                             const std::string& keyword);

}  // namespace wmtest
