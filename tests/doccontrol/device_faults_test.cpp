// The kit detection against devices that answer what no device should: every such reply ends
// the detection with the alert, the box as it was and the dialog ready for another try.
#include <gtest/gtest.h>

#include "doc_control_fixture.h"
#include "framework/controls.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"
#include "tests/support/hostile_replies.h"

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
    pf::DefaultFrontEnd().Clear();
    ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr);
    ASSERT_TRUE(DetectionEnded());
    EXPECT_EQ(pf::GetControlValue(Dialog(kKitCheckBoxID)), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].message, kFailedMessage);
  }
  CloseDialog(pf::kHICommandCancel);
  EXPECT_FALSE(pane().kit.installed);
}

}  // namespace
}  // namespace dctest
