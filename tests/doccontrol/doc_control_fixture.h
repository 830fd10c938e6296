#pragma once
// A Document Control pane in a print dialog window (tests/support/pane_fixture.h) on a printer
// with a device URI of the test's choosing, and its settings dialog as the pane makes it, driven
// between the user's steps or inside its modal loop.
#include <functional>
#include <string>
#include <vector>

#include "panes/doccontrol/doc_control_pane.h"
#include "tests/support/pane_fixture.h"
#include "tests/support/simulated_devices.h"
#include "tools/mfp-device/device_server.h"

namespace dctest {

using pane_test::Key;
using vantorel::OSStatus;

inline constexpr char kQueue[] = "Office_MFP";
inline constexpr char kFailedMessage[] = "The configuration settings could not be updated automatically.";

// With the simulated devices (port 80: root only) and a spool folder of its own per test
// (tests/support/simulated_devices.h).
class DocControlPaneTest
    : public test_support::WithSimulatedDevices<pane_test::PaneTest<vantorel::DocControlContext>> {
 protected:
  DocControlPaneTest()
      : WithSimulatedDevices(vantorel::kDocControlSignature, {"vantorel.print.pde.orvex.DocControl"}) {}

 public:
  static const vantorel::PaneOperations& Operations();
  // Prologue and Initialize on a printer whose device URI is `uri`; Initialize's status.
  OSStatus Start(const std::string& uri = "ipp://127.0.0.73/ipp/print");
  // Stop, then Start again on the same print settings and preferences (and a new URI if given).
  OSStatus Restart(const std::string& uri = "");
  OSStatus Open() { return ops().open(raw_context()); }
  OSStatus Close() { return ops().close(raw_context()); }
  // A pane whose preferences record the kit at the printer's address (stored by the dialog's OK).
  void RecordKit(bool installed = true);

  // ---- the settings dialog, made without its modal loop, in front of the print dialog ----
  void OpenDialog();
  void CloseDialog(std::uint32_t command);  // OK or Cancel, then the dialog goes
  pf::ControlRef Dialog(std::int32_t id);
  bool DialogEnabled(std::int32_t id) { return pf::IsControlActive(Dialog(id)); }
  OSStatus Command(std::uint32_t command);
  void Update(const std::string& address);  // types the address and clicks Update
  bool DetectionEnded() { return RunUntil([&] { return DialogEnabled(vantorel::kUpdateButtonID); }); }

 private:
  std::string uri_;
};

// A unit list scenario: units as device-id:name:status.
mfpdevice::Scenario Units(const std::vector<mfpdevice::Unit>& units, const char* result_code = "OK");

}  // namespace dctest
