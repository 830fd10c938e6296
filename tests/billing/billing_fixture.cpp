/*
 * Gives the Billing Code pane's operations to the shared pane fixture and restarts a pane in place
 * on the same settings.
 */
#include "billing_fixture.h"

#include "panes/billing/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace bctest {

const vantorel::PaneOperations& BillingCodePaneTest::Operations() {
  return test_support::PaneOperationsOf<vantorel::BillingCodeContext, vantorel::billing::kIdentity>();
}

OSStatus BillingCodePaneTest::CloseAndRestart() {
  EXPECT_EQ(ops().close(raw_context()), 0);
  Stop();
  return Start();
}

}  // namespace bctest
