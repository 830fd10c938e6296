/*
 * Operations returns the shared test-support operation table for the Job Control context and
 * identity, picking the talvic build when asked.
 */
#include "job_control_fixture.h"

#include "panes/jobcontrol/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace jctest {

const vantorel::PaneOperations& JobControlPaneTest::Operations(bool talvic) {
  return test_support::PaneOperationsOf<vantorel::JobControlContext, vantorel::jobcontrol::kIdentity>(talvic);
}

}  // namespace jctest
