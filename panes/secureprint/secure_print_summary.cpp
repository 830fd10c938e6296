// The pane's rows in the print dialog's summary: secure printing on or off, and the port.
#include "framework/controls.h"
#include "framework/localized.h"
#include "panes/secureprint/secure_print_pane.h"

namespace vantorel {

OSStatus SecurePrintContext::Summary(SummaryRows& rows) {
  const SecurePrintControls& c = controls;
  const char* state = IsOn(c.checkBox) ? "On" : "Off";
  rows.Add(NonEmpty(c.checkBoxTitle), Localized(bundle, state));
  rows.Add(rows.LabelTitle(c.portLabel), rows.Text(c.portField));
  return rows.status();
}

}  // namespace vantorel
