// The kit detection against devices that answer what no device should: every such reply ends
// the detection with the alert, the box as it was and the dialog ready for another try; and
// against a second detection running at the same time.
#include <gtest/gtest.h>

#include <filesystem>

#include "doc_control_fixture.h"
#include "framework/controls.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"
#include "tests/support/hostile_replies.h"
#include "tools/mfp-device/device_replies.h"

namespace dctest {
namespace {

using namespace vantorel;
using namespace vantorel::doccontrol;

TEST_F(DocControlPaneTest, EveryHostileReplyEndsTheDetectionWithTheAlert) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  ASSERT_EQ(Start("ipp://" + Address(90) + "/ipp/print"), 0);
  OpenDialog();
  const mfpdevice::Scenario kit_open = Units({{"DSK-1", "Data Security Kit", "open"}});
  for (const auto& [what, scenario] : test_support::HostileReplies(kit_open, Address(91))) {
    SCOPED_TRACE(what);
    StopDevices();
    ASSERT_NE(StartDevice(90, scenario), nullptr);
    mfpdevice::DeviceServer* elsewhere = StartDevice(91, kit_open);  // would report the kit
    ASSERT_NE(elsewhere, nullptr);
    pf::DefaultFrontEnd().Clear();
    ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr);
    ASSERT_TRUE(DetectionEnded());
    EXPECT_EQ(pf::GetControlValue(Dialog(kKitCheckBoxID)), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].message, kFailedMessage);
    EXPECT_TRUE(elsewhere->Requests().empty());
  }
  CloseDialog(pf::kHICommandCancel);
  EXPECT_FALSE(pane().kit.installed);
}

// Another print dialog of this user detecting its device's kit at the same moment: each
// detection reads its own device's reply.
TEST_F(DocControlPaneTest, ADetectionElsewhereAtTheSameTimeDisturbsNeither) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  const mfpdevice::Scenario kit_open = Units({{"DSK-1", "Data Security Kit", "open"}});
  const mfpdevice::Scenario no_kit = Units({{"FIN-1", "Finisher", "open"}});
  ASSERT_NE(StartDevice(100, kit_open, /*paced=*/true), nullptr);
  ASSERT_NE(StartDevice(101, no_kit, /*paced=*/true), nullptr);
  ASSERT_EQ(Start("ipp://" + Address(100) + "/ipp/print"), 0);
  OpenDialog();
  test_support::RivalExchange rival(
      kUnitListSpoolFile, std::filesystem::path(VANTOREL_PDE_DIR) /
                              "vantorel.print.pde.orvex.DocControl.plugin/Contents/Resources/subunitList.xml");
  ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr);
  ASSERT_TRUE(rival.Start(Address(101)));
  ReleaseDevices();
  ASSERT_TRUE(DetectionEnded());
  ASSERT_TRUE(RunUntil([&] { return rival.ended(); }));
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(pf::GetControlValue(Dialog(kKitCheckBoxID)), 1);
  EXPECT_EQ(rival.result(), true);
  EXPECT_EQ(rival.reply(), mfpdevice::ReplyDocument(mfpdevice::Operation::GetSubunitList, no_kit));
  CloseDialog(pf::kHICommandOK);
  EXPECT_TRUE(pane().kit.installed);
}

}  // namespace
}  // namespace dctest
