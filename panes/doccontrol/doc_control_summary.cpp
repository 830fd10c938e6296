// The pane's rows in the print dialog's summary: document control on or off, and its colour
// while it is on.
#include "framework/controls.h"
#include "framework/localized.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel {

OSStatus DocControlContext::Summary(SummaryRows& rows) {
  const DocControlControls& c = controls;
  const bool on = IsOn(c.controlCheckBox);
  const char* state = on ? "On" : "Off";
  rows.Add(NonEmpty(c.controlCheckBoxTitle), Localized(bundle, state));
  if (on) rows.Add(rows.LabelTitle(c.colorLabel), rows.ItemText(c.colorPopup));
  return rows.status();
}

}  // namespace vantorel
