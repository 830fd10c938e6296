// The pane's lines in the print dialog's summary.
#include "framework/control_data.h"
#include "framework/title_helpers.h"
#include "framework/field_text.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {
namespace {

class Summary {
 public:
  Summary(std::vector<std::string>& titles, std::vector<std::string>& summaries)
      : titles_(titles), summaries_(summaries) {}

  // A pair is shown only when both its texts exist.
  void Add(const std::optional<std::string>& title, const std::optional<std::string>& summary) {
    if (title && summary) {
      titles_.push_back(*title);
      summaries_.push_back(*summary);
    }
  }

  std::optional<std::string> Title(pf::ControlRef control) {
    std::string title;
    status_ = control ? pf::CopyControlTitleAsCFString(control, &title) : pf::paramErr;
    return status_ == pf::noErr ? std::optional<std::string>(title) : std::nullopt;
  }
  // The title of the chosen radio button (the first one for a value out of range).
  std::optional<std::string> ChoiceTitle(pf::ControlRef group, std::int32_t count) {
    std::int32_t value = pf::GetControlValue(group);
    if (value < 1 || value > count) value = 1;
    pf::ControlRef button = nullptr;
    status_ = pf::GetIndexedSubControl(group, static_cast<std::uint16_t>(value), &button);
    return status_ == pf::noErr ? Title(button) : std::nullopt;
  }
  std::optional<std::string> LabelTitle(pf::ControlRef label) {
    std::optional<std::string> title = GetStaticTextTitleNoColon(label);
    status_ = title ? pf::noErr : pf::paramErr;
    return title;
  }
  // What the field shows (bullets for a masked login name).
  std::optional<std::string> Text(pf::ControlRef field) {
    std::string text;
    status_ = field ? CopyEditTextCFString(field, &text) : pf::paramErr;
    return status_ == pf::noErr ? std::optional<std::string>(text) : std::nullopt;
  }
  pf::OSStatus status() const { return status_; }

 private:
  std::vector<std::string>& titles_;
  std::vector<std::string>& summaries_;
  pf::OSStatus status_ = pf::noErr;
};

}  // namespace

OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles, std::vector<std::string>* summaries) {
  auto* pane = static_cast<JobControlContext*>(context);
  if (!pane) return kPaneNoContext;
  if (!titles || !summaries) return kNoSummaryMemory;
  titles->clear();
  summaries->clear();
  const JobControlControls& c = pane->controls;
  const pf::Bundle* bundle = pane->bundle;
  auto localized = [bundle](const char* key) { return bundle ? bundle->Localized(key) : std::string(key); };

  Summary summary(*titles, *summaries);
  const std::optional<std::string> switch_title =
      pane->retentionSwitchTitle.empty() ? std::nullopt : std::optional<std::string>(pane->retentionSwitchTitle);
  summary.Add(switch_title, localized(IsOn(c.retentionSwitch) ? "On" : "Off"));
  if (IsOn(c.retentionSwitch)) {
    summary.Add(summary.Title(c.filingGroup), summary.ChoiceTitle(c.filingChoice, kFilingChoiceCount));
    summary.Add(summary.Title(c.retentionGroup), summary.ChoiceTitle(c.retentionChoice, kRetentionChoiceCount));
  }
  if (IsOn(c.loginAuthentication)) summary.Add(summary.LabelTitle(c.loginNameLabel), summary.Text(c.loginName));
  summary.Add(summary.LabelTitle(c.userNameLabel), summary.Text(c.userName));
  summary.Add(summary.LabelTitle(c.jobNameLabel), summary.Text(c.jobName));
  return summary.status();
}

}  // namespace vantorel::jobcontrol
