#pragma once
// A Job Control pane in a print dialog window (tests/support/pane_fixture.h), driven through
// the operations of its orvex or talvic build.
#include "panes/jobcontrol/job_control_pane.h"
#include "tests/support/pane_fixture.h"

namespace jctest {

using pane_test::Key;
using pane_test::SamplePPD;
using pane_test::UseSampleConfig;
using vantorel::OSStatus;

class JobControlPaneTest : public pane_test::PaneTest<vantorel::JobControlContext> {
 protected:
  JobControlPaneTest()
      : PaneTest(vantorel::kJobControlSignature,
                 {"vantorel.print.pde.orvex.JobControl", "vantorel.print.pde.talvic.JobControl"}) {}

 public:
  // The operations of the family's build.
  static const vantorel::PaneOperations& Operations(bool talvic = false);
  // Prologue and Initialize of a new pane instance in a new dialog window; Initialize's status.
  OSStatus Start(bool talvic = false) {
    talvic_ = talvic;
    return PaneFixture::Start(Operations(talvic));
  }
  // Stop and Start again on the same print settings and preferences.
  OSStatus Restart() {
    Stop();
    return Start(talvic_);
  }

 private:
  bool talvic_ = false;
};

}  // namespace jctest
