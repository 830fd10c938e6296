// The pane's row in the print dialog's summary: the check box's title, On or Off.
#include "framework/controls.h"
#include "panes/tandem/tandem_print_pane.h"

namespace vantorel {

OSStatus TandemPrintContext::Summary(SummaryRows& rows) {
  if (controls.checkBoxTitle.empty()) return kNoErr;
  const std::string state = IsOn(controls.checkBox) ? "On" : "Off";
  rows.Add(controls.checkBoxTitle, bundle ? bundle->Localized(state) : state);
  return rows.status();
}

}  // namespace vantorel
