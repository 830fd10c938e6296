// The pane's rows in the print dialog's summary.
#include "framework/controls.h"
#include "framework/localized.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel {

// The retention row is always added, with On or Off localised from the bundle. The filing and
// retention choice rows appear only while the switch is on, and the login name row only under
// login authentication. The result is rows.status() after all adds.
OSStatus JobControlContext::Summary(SummaryRows& rows) {
  const JobControlControls& c = controls;
  rows.Add(NonEmpty(c.retentionSwitchTitle), Localized(bundle, IsOn(c.retentionSwitch) ? "On" : "Off"));
  if (IsOn(c.retentionSwitch)) {
    rows.Add(rows.Title(c.filingGroup), rows.ChoiceTitle(c.filingChoice, kFilingChoiceCount));
    rows.Add(rows.Title(c.retentionGroup), rows.ChoiceTitle(c.retentionChoice, kRetentionChoiceCount));
  }
  if (IsOn(c.loginAuthentication)) rows.Add(rows.LabelTitle(c.loginNameLabel), rows.Text(c.loginName));
  rows.Add(rows.LabelTitle(c.userNameLabel), rows.Text(c.userName));
  rows.Add(rows.LabelTitle(c.jobNameLabel), rows.Text(c.jobName));
  return rows.status();
}

}  // namespace vantorel
