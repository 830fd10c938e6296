#pragma once
// The rows of a pane's summary: a title and its value, a row shown only when both exist. The
// lookups keep the status of the last one, which GetSummaryText returns.
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace vantorel {

class SummaryRows {
 public:
  SummaryRows(std::vector<std::string>& titles, std::vector<std::string>& summaries)
      : titles_(titles), summaries_(summaries) {}

  void Add(const std::optional<std::string>& title, const std::optional<std::string>& summary);

  // The control's title.
  std::optional<std::string> Title(pf::ControlRef control);
  // The title of the chosen radio button (the first one for a value out of range).
  std::optional<std::string> ChoiceTitle(pf::ControlRef group, std::int32_t count);
  // The label's text without its colon.
  std::optional<std::string> LabelTitle(pf::ControlRef label);
  // What the field shows (bullets for a masked text).
  std::optional<std::string> Text(pf::ControlRef field);
  // The text of the popup's current item.
  std::optional<std::string> ItemText(pf::ControlRef popup);

  pf::OSStatus status() const { return status_; }

 private:
  std::vector<std::string>& titles_;
  std::vector<std::string>& summaries_;
  pf::OSStatus status_ = pf::noErr;
};

// A kept title as a summary title: none when it is empty.
inline std::optional<std::string> NonEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace vantorel
