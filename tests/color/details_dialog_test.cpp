// The advanced color settings dialog: its opening values and rules per layout, the CMYK
// simulation rule, OK copying back only what changed, and Cancel changing nothing.
#include <gtest/gtest.h>

#include "color_fixture.h"

namespace colortest {
namespace {

using namespace vantorel;

// Dialog controls ('psc1').
enum : std::int32_t { kDSource = 205, kDIntent = 305, kDScreening = 405, kDCMYK = 500, kDOutput = 705 };

class DetailsDialogTest : public ColorPaneTest {
 protected:
  // The dialog is destroyed before the base fixture tears down, since it was built from pane().
  void TearDown() override {
    dialog_.reset();
    ColorPaneTest::TearDown();
  }
  // The dialog as it opens, shown without its modal loop so the test can look and act.
  ColorDetailsDialog& Open() {
    // Showing the window without its modal loop lets the test read and click the dialog's controls
    // directly.
    dialog_ = std::make_unique<ColorDetailsDialog>(pane());
    EXPECT_EQ(dialog_->Create(), 0);
    pf::ShowWindow(dialog_->window());
    return *dialog_;
  }
  // Dialog controls are looked up under the details dialog's own signature, not the pane window's.
  pf::ControlRef D(std::int32_t id) {
    return pane_test::DialogControl(dialog_->window(), kColorDetailsSignature, id);
  }
  bool ItemEnabled(std::int32_t id, std::int32_t item) {
    return pf::IsMenuItemEnabled(pf::GetControlPopupMenuHandle(D(id)), static_cast<pf::MenuItemIndex>(item));
  }
  std::unique_ptr<ColorDetailsDialog> dialog_;
};

TEST_F(DetailsDialogTest, StandardLayoutOpensFromItemOneAndOkKeepsWhatDidNotChange) {
  ASSERT_EQ(StartOn("talvic-standard.ppd"), 0);
  // Image type 2 is not the manual type, so the dialog opens the intent at item 1 and dims it.
  // CopyToPane then leaves the pane's intent 4 and CMYK 1 alone because nothing in the dialog
  // changed.
  Select(kImageType, 2);
  Select(kIntent, 4);
  Select(kCMYK, 1);
  ColorDetailsDialog& dialog = Open();
  EXPECT_EQ(pf::GetControlValue(D(kDIntent)), 1);
  EXPECT_FALSE(pf::IsControlActive(D(kDIntent)));
  EXPECT_EQ(pf::GetControlValue(D(kDCMYK)), 0);  // off whatever the pane holds
  EXPECT_FALSE(ItemEnabled(kDSource, 1));
  dialog.CopyToPane();
  EXPECT_EQ(Value(kIntent), 4);
  EXPECT_EQ(Value(kCMYK), 1);
}

TEST_F(DetailsDialogTest, WideManualImageTypeStartsTheIntentAtTwoAndOkWritesIt) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  // With image type 7 on the extended layout, the intent opens at 2 with item 1 disabled, so on OK
  // the pane's 1 is overwritten by 2.
  Select(kImageType, 7);
  Select(kIntent, 1);
  ColorDetailsDialog& dialog = Open();
  EXPECT_EQ(pf::GetControlValue(D(kDIntent)), 2);
  EXPECT_FALSE(ItemEnabled(kDIntent, 1));
  dialog.CopyToPane();
  EXPECT_EQ(Value(kIntent), 2);
}

TEST_F(DetailsDialogTest, CmykSimulationForcesTheOutputProfileAndTheIntent) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  Select(kImageType, 7);
  Select(kOutput, 3);
  Open();
  // Turning CMYK simulation on sets the output profile to item 1 and dims it, and moves the intent
  // to 3.
  ASSERT_EQ(pf::ClickControl(D(kDCMYK)), pf::noErr);
  EXPECT_EQ(pf::GetControlValue(D(kDOutput)), 1);
  EXPECT_FALSE(pf::IsControlActive(D(kDOutput)));
  EXPECT_EQ(pf::GetControlValue(D(kDIntent)), 3);
}

TEST_F(DetailsDialogTest, WithoutTheHardDiskItsProfilesCannotBeChosen) {
  test_support::ScratchFolder folder;
  // Changing Option8 to NotInstalled removes the hard disk. The last item of each profile popup
  // (its count) is then disabled, while item 2 stays available.
  OpenSession(EditedPPD(folder, "orvex-sample.ppd", "*DefaultOption8: Installed", "*DefaultOption8: NotInstalled"));
  ASSERT_EQ(Start(Operations(false)), 0);
  Select(kImageType, 7);
  Open();
  EXPECT_FALSE(ItemEnabled(kDSource, pane().options[kSourceProfileOption].count));
  EXPECT_FALSE(ItemEnabled(kDOutput, pane().options[kOutputProfileOption].count));
  EXPECT_TRUE(ItemEnabled(kDSource, 2));
}

TEST_F(DetailsDialogTest, CancelLeavesThePaneAsItWas) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  Select(kImageType, 7);
  const auto values = [&] {
    std::vector<std::int32_t> v;
    for (std::int32_t id : {kSource, kIntent, kOutput, kScreening, kCMYK, kSimProfile, kTrapping, kSharpness})
      v.push_back(Value(id));
    return v;
  };
  const auto before = values();
  ColorDetailsDialog& dialog = Open();
  // Each dialog control is changed before Cancel, so the comparison shows Cancel copies none of
  // them back.
  for (std::int32_t id : {kDSource, kDIntent, kDScreening, kDOutput}) pf::SetControlValue(D(id), 2);
  pf::SetControlValue(D(kDCMYK), 1);
  dialog.Cancel();
  EXPECT_EQ(values(), before);
}

TEST_F(DetailsDialogTest, TheAdvancedButtonRunsTheDialogUntilOk) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  Select(kImageType, 7);
  bool ran = false;
  // The posted block runs inside the modal loop that the click starts and sends OK to end it.
  // Click returns only afterwards, with details null again.
  pf::RunLoop::Main().Post([&] {
    ASSERT_NE(pane().details, nullptr);
    ran = true;
    EXPECT_EQ(pf::SendCommand(pane().details->window(), pf::kHICommandOK), pf::noErr);
  });
  ASSERT_EQ(Click(kAdvanced), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(pane().details, nullptr);
}

}  // namespace
}  // namespace colortest

namespace colortest {
namespace {

TEST_F(DetailsDialogTest, TerminateWhileTheDialogRunsEndsItsLoopFirst) {
  ASSERT_EQ(StartOn("talvic-extended.ppd"), 0);
  bool terminated = false;
  // Terminate is called from inside the modal loop, and ClickControl returns only once that loop
  // has ended.
  pf::RunLoop::Main().Post([&] {
    ASSERT_NE(pane().details, nullptr);
    EXPECT_EQ(ops().terminate(raw_context(), 0), 0);
    terminated = true;
  });
  pf::ControlRef advanced = Control(kAdvanced);
  ASSERT_EQ(pf::ClickControl(advanced), 0);  // returns once the loop has ended
  EXPECT_TRUE(terminated);
  // ForgetContext keeps teardown from terminating the context a second time.
  ForgetContext();  // already terminated
}

}  // namespace
}  // namespace colortest
