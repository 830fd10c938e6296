// The pane's lines in the print dialog's summary: each checked code under its check box's title.
#include "framework/control_data.h"
#include "framework/field_text.h"
#include "panes/billing/billing_code_pane.h"

namespace vantorel::billing {

OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles, std::vector<std::string>* summaries) {
  auto* pane = static_cast<BillingCodeContext*>(context);
  if (!pane) return kPaneNoContext;
  if (!titles || !summaries) return kNoSummaryMemory;
  titles->clear();
  summaries->clear();
  const BillingCodeControls& c = pane->controls;
  OSStatus status = kNoErr;
  auto add = [&](pf::ControlRef check_box, const std::string& title, pf::ControlRef field) {
    if (!IsOn(check_box) || title.empty()) return;
    std::string code;
    status = CopyEditTextCFString(field, &code);
    if (status != pf::noErr) return;
    titles->push_back(title);
    summaries->push_back(std::move(code));
  };
  add(c.mainCheckBox, pane->mainCheckBoxTitle, c.mainCode);
  add(c.subCheckBox, pane->subCheckBoxTitle, c.subCode);
  return status;
}

}  // namespace vantorel::billing
