/*
 * Each lookup reads a control's text and stores its own status in status_, overwriting the one
 * before. Add then appends a title and a summary to the caller's two vectors together.
 */
#include "framework/summary_rows.h"

#include "framework/controls.h"

namespace vantorel {

void SummaryRows::Add(const std::optional<std::string>& title, const std::optional<std::string>& summary) {
  // A row is added whole or not at all, so the two vectors keep equal lengths and titles_[i] goes
  // with summaries_[i].
  if (title && summary) {
    titles_.push_back(*title);
    summaries_.push_back(*summary);
  }
}

std::optional<std::string> SummaryRows::Title(pf::ControlRef control) {
  std::string title;
  status_ = control ? pf::CopyControlTitleAsCFString(control, &title) : pf::paramErr;
  return status_ == pf::noErr ? std::optional<std::string>(title) : std::nullopt;
}

std::optional<std::string> SummaryRows::ChoiceTitle(pf::ControlRef group, std::int32_t count) {
  std::int32_t value = pf::GetControlValue(group);
  // Radio values are 1-based indexes. With count 3, a value of 0 or 4 falls back to button 1.
  if (value < 1 || value > count) value = 1;
  pf::ControlRef button = nullptr;
  status_ = pf::GetIndexedSubControl(group, static_cast<std::uint16_t>(value), &button);
  return status_ == pf::noErr ? Title(button) : std::nullopt;
}

std::optional<std::string> SummaryRows::LabelTitle(pf::ControlRef label) {
  std::optional<std::string> title = GetStaticTextTitleNoColon(label);
  // A label whose text cannot be read records paramErr.
  status_ = title ? pf::noErr : pf::paramErr;
  return title;
}

std::optional<std::string> SummaryRows::Text(pf::ControlRef field) {
  std::string text;
  status_ = field ? CopyEditTextCFString(field, &text) : pf::paramErr;
  return status_ == pf::noErr ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<std::string> SummaryRows::ItemText(pf::ControlRef popup) {
  std::string text;
  pf::MenuRef menu = popup ? pf::GetControlPopupMenuHandle(popup) : nullptr;
  // The popup's value is used directly as the menu item index. Without a popup or its menu, the
  // status is paramErr.
  status_ =
      menu ? pf::CopyMenuItemTextAsCFString(menu, static_cast<pf::MenuItemIndex>(pf::GetControlValue(popup)), &text)
           : pf::paramErr;
  return status_ == pf::noErr ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace vantorel
