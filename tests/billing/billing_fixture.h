#pragma once
// A Billing Code pane in a print dialog window (tests/support/pane_fixture.h), driven through
// its operations.
#include "panes/billing/billing_code_pane.h"
#include "tests/support/pane_fixture.h"

namespace bctest {

using pane_test::Key;
using vantorel::OSStatus;

class BillingCodePaneTest : public pane_test::PaneTest<vantorel::BillingCodeContext> {
 protected:
  BillingCodePaneTest() : PaneTest(vantorel::kBillingCodeSignature, {"vantorel.print.pde.orvex.BillingCode"}) {}

 public:
  static const vantorel::PaneOperations& Operations();
  OSStatus Start() { return PaneFixture::Start(Operations()); }
  // Close (saving the remembered codes), Terminate, then a new pane on the same settings.
  OSStatus CloseAndRestart();
};

}  // namespace bctest
