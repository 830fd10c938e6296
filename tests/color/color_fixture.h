#pragma once
// A Color pane in a print dialog window (tests/support/pane_fixture.h), driven through the
// operations of the family's build; the family follows the sample printer.
#include <string>

#include "panes/color/color_details_dialog.h"
#include "panes/color/color_pane.h"
#include "tests/support/pane_fixture.h"

namespace colortest {

using pane_test::Key;
using pane_test::SamplePPD;
using vantorel::OSStatus;

// Control numbers of the pane window ('psco') and of the advanced dialog ('psc1').
enum : std::int32_t {
  kLock = 50, kColorSync = 100, kColorMode = 205, kPriority = 305, kGrayPopup = 505, kGraySlider = 520,
  kPureBlack = 600, kPureBlackSlider = 640, kOverprint = 610, kSaveToner = 620, kAdjust = 650,
  kImageType = 705, kAdvanced = 800, kCMYK = 2500, kSimProfile = 2605, kIntent = 2305, kSource = 2205,
  kOutput = 2705, kScreening = 2405, kTrapping = 2800, kSharpness = 2905,
};

class ColorPaneTest : public pane_test::PaneTest<vantorel::ColorContext> {
 protected:
  ColorPaneTest()
      : PaneTest(vantorel::kColorSignature, {"vantorel.print.pde.orvex.Color", "vantorel.print.pde.talvic.Color"}) {}

 public:
  static const vantorel::PaneOperations& Operations(bool talvic);
  // A session on the sample printer (or a PPD file) and a new pane of the family's build.
  OSStatus StartOn(const std::string& ppd, const std::string& queue = "Office_MFP");
  // Close (saving the color settings), then a new pane on the same settings and preferences.
  OSStatus CloseAndRestart();
  OSStatus Select(std::int32_t id, std::int32_t value) {
    pf::SetControlValue(Control(id), value);
    return 0;
  }
  // The setting of an option keyword in the print settings' PPD dictionary.
  std::optional<std::string> Option(const std::string& keyword);

 private:
  bool talvic_ = false;
};

// A copy of a sample printer with text replaced, in `folder`; its path.
std::string EditedPPD(const test_support::ScratchFolder& folder, const std::string& sample,
                      const std::string& from, const std::string& to);

}  // namespace colortest
