// The pane's rows in the print dialog's summary: each checked code under its check box's title.
#include "framework/controls.h"
#include "panes/billing/billing_code_pane.h"

namespace vantorel {

OSStatus BillingCodeContext::Summary(SummaryRows& rows) {
  const BillingCodeControls& c = controls;
  if (IsOn(c.mainCheckBox) && !c.mainCheckBoxTitle.empty()) rows.Add(c.mainCheckBoxTitle, rows.Text(c.mainCode));
  if (IsOn(c.subCheckBox) && !c.subCheckBoxTitle.empty()) rows.Add(c.subCheckBoxTitle, rows.Text(c.subCode));
  return rows.status();
}

}  // namespace vantorel
