#pragma once
// A Secure Print pane in a print dialog window (tests/support/pane_fixture.h), driven through its
// operations, on a printer with a device URI of the test's choice.
#include <string>

#include "panes/secureprint/secure_print_pane.h"
#include "tests/support/pane_fixture.h"

namespace sptest {

using pane_test::Key;
using vantorel::OSStatus;

inline constexpr char kQueue[] = "Office_MFP";

class SecurePrintPaneTest : public pane_test::PaneTest<vantorel::SecurePrintContext> {
 protected:
  SecurePrintPaneTest() : PaneTest(vantorel::kSecurePrintSignature, {"vantorel.print.pde.orvex.SecurePrint"}) {}

 public:
  static const vantorel::PaneOperations& Operations();
  // A pane on a printer with this device URI (none for nullopt).
  OSStatus StartOn(const std::optional<std::string>& device_uri);
  OSStatus Close() { return ops().close(raw_context()); }
};

}  // namespace sptest
