/*
 * Implements the Document Control fixture's steps on top of PaneFixture. It starts the pane on a
 * printer with a chosen device URI, restarts it, and records the kit in the preferences. It also
 * makes, drives and closes the settings dialog without its modal loop. Dialog and Command work on
 * the dialog OpenDialog made; Dialog records a failure and returns null when there is none. Units
 * builds the unit-list scenario the simulated devices answer with.
 */
#include "doc_control_fixture.h"

#include "framework/controls.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"
#include "panes/doccontrol/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace dctest {

const vantorel::PaneOperations& DocControlPaneTest::Operations() {
  return test_support::PaneOperationsOf<vantorel::DocControlContext, vantorel::doccontrol::kIdentity>();
}

OSStatus DocControlPaneTest::Start(const std::string& uri) {
  // Kept so that Restart without a URI starts on the same printer.
  uri_ = uri;
  // The printer must be set before PaneFixture::Start, so that Initialize sees this device URI.
  session().set_printer(pf::Printer{kQueue, uri});
  return PaneFixture::Start(Operations());
}

OSStatus DocControlPaneTest::Restart(const std::string& uri) {
  // An open dialog is cancelled first, so that nothing it holds outlives the stopped pane.
  if (raw_context() && pane().dialog) CloseDialog(pf::kHICommandCancel);
  Stop();
  return Start(uri.empty() ? uri_ : uri);
}

void DocControlPaneTest::RecordKit(bool installed) {
  pane().kit.installed = installed;
  // Saving writes the kit state to the preferences, where a restarted pane reads it.
  vantorel::doccontrol::SaveDSKPreference(pane());
}

void DocControlPaneTest::OpenDialog() {
  ASSERT_EQ(vantorel::doccontrol::MakeSettingsDialog(pane()), pf::noErr);
  pf::ShowWindow(pane().dialog->window());
}

void DocControlPaneTest::CloseDialog(std::uint32_t command) {
  Command(command);
  // Releasing the dialog after its command leaves pane().dialog null, which other steps check.
  pane().dialog.reset();
}

pf::ControlRef DocControlPaneTest::Dialog(std::int32_t id) {
  EXPECT_TRUE(pane().dialog) << "no settings dialog";
  // Returns null instead of using a missing dialog.
  if (!pane().dialog) return nullptr;
  return pane_test::DialogControl(pane().dialog->window(), vantorel::kDocControlSettingsSignature, id);
}

OSStatus DocControlPaneTest::Command(std::uint32_t command) {
  // There is no check here; a dialog must exist.
  return pf::SendCommand(pane().dialog->window(), command);
}

void DocControlPaneTest::Update(const std::string& address) {
  vantorel::SetFieldText(Dialog(vantorel::kAddressFieldID), address);
  ASSERT_EQ(pf::ClickControl(Dialog(vantorel::kUpdateButtonID)), pf::noErr);
}

mfpdevice::Scenario Units(const std::vector<mfpdevice::Unit>& units, const char* result_code) {
  mfpdevice::Scenario scenario;
  scenario.units = units;
  // A null result code leaves the scenario without one.
  if (result_code)
    scenario.resultCode = result_code;
  else
    scenario.resultCode.reset();
  return scenario;
}

}  // namespace dctest
