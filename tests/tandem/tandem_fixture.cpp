/*
 * Drives a Tandem Print pane through the operations of its orvex or talvic build, and runs its
 * settings dialog either made directly or inside the modal loop that a click opens. Command,
 * Dialog and DialogText all reach the dialog through pane().dialog, so OpenDialog, or a click
 * played through InsideDialog, must have made it first.
 */
#include "tandem_fixture.h"

#include <memory>

#include "framework/controls.h"
#include "panes/tandem/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace tandemtest {

const vantorel::PaneOperations& TandemPrintPaneTest::Operations(bool talvic) {
  return test_support::PaneOperationsOf<vantorel::TandemPrintContext, vantorel::tandem::kIdentity>(talvic);
}

void TandemPrintPaneTest::UsePrinter(const std::string& uri, const std::string& ppd) {
  OpenSession(ppd, "Office_MFP");
  session().set_printer(pf::Printer{"Office_MFP", uri});
}

OSStatus TandemPrintPaneTest::Start(bool talvic, bool open) {
  const OSStatus status = PaneFixture::Start(Operations(talvic));
  // Open runs only after Initialize succeeded; a failing status comes back without it, so a test
  // can check a refused load.
  if (status == 0 && open) {
    EXPECT_EQ(ops().open(raw_context()), 0);
  }
  return status;
}

void TandemPrintPaneTest::OpenDialog() {
  pane().dialog = std::make_unique<vantorel::TandemSettingsDialog>(pane());
  ASSERT_EQ(pane().dialog->Create(), pf::noErr);
  pf::ShowWindow(pane().dialog->window());
}

OSStatus TandemPrintPaneTest::Command(std::uint32_t command) {
  return pf::SendCommand(pane().dialog->window(), command);
}

void TandemPrintPaneTest::CloseDialog(std::uint32_t command) {
  // The command goes out before the dialog object is dropped, since Command reaches the window
  // through that object.
  Command(command);
  pane().dialog.reset();
}

pf::ControlRef TandemPrintPaneTest::Dialog(std::int32_t id) {
  return pane_test::DialogControl(pane().dialog->window(), vantorel::kTandemDialogSignature, id);
}

std::string TandemPrintPaneTest::DialogText(std::int32_t id) { return vantorel::FieldText(Dialog(id)); }

void TandemPrintPaneTest::InsideDialog(const std::function<void()>& inside, const std::function<void()>& click) {
  // Shared with the posted task, which does nothing when it runs after this returned.
  auto state = std::make_shared<int>(0);  // 0 waiting, 1 played, 2 too late
  pf::RunLoop::Main().Post([this, state, inside] {
    if (*state != 0) return;
    *state = 1;
    EXPECT_TRUE(DialogOpen());
    if (DialogOpen()) {
      EXPECT_EQ(pf::FrontWindow(), pane().dialog->window());
    }
    inside();
  });
  // The posted task runs only if click enters a dialog loop; if click returns without one, state
  // is still 0 and the check below fails.
  click();
  EXPECT_EQ(*state, 1) << "no dialog loop ran";
  *state = 2;
}

}  // namespace tandemtest
