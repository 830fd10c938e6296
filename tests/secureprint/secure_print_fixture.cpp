/*
 * Supplies the Secure Print pane's operations and starts the pane on printer kQueue with a device
 * URI chosen by the test.
 */
#include "secure_print_fixture.h"

#include "panes/secureprint/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace sptest {

const vantorel::PaneOperations& SecurePrintPaneTest::Operations() {
  return test_support::PaneOperationsOf<vantorel::SecurePrintContext, vantorel::secureprint::kIdentity>();
}

OSStatus SecurePrintPaneTest::StartOn(const std::optional<std::string>& device_uri) {
  session().set_printer(pf::Printer{kQueue, device_uri.value_or(std::string{})});
  // Nullopt removes the printer altogether instead of leaving one with an empty URI.
  if (!device_uri) session().set_printer(std::nullopt);
  return Start(Operations());
}

}  // namespace sptest
