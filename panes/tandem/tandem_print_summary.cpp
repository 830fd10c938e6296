// The pane's row in the print dialog's summary: the check box's title, On or Off.
#include "framework/controls.h"
#include "framework/localized.h"
#include "panes/tandem/tandem_print_pane.h"

namespace vantorel {

OSStatus TandemPrintContext::Summary(SummaryRows& rows) {
  if (controls.checkBoxTitle.empty()) return kNoErr;
  rows.Add(controls.checkBoxTitle, Localized(bundle, IsOn(controls.checkBox) ? "On" : "Off"));
  return rows.status();
}

}  // namespace vantorel
