/*
 * Builds one labelled popup per PPD option from the choice list GetUIListFromPPDByCUPS returns,
 * laid out in one column or in several of kRowsPerColumn rows. A choice made in a popup marks the
 * PPD through OnChosen; Read marks choices from a settings dictionary and shows them without
 * re-entering that handler; Write copies the shown choices out. After every change the lists are
 * fetched again so choices in conflict are disabled in the menus.
 */
#include "host/ppd_popups.h"

#include <algorithm>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // libcups 2.4's PPD interface

namespace vantorel::host {
namespace {

constexpr std::int16_t kRowHeight = 30;
constexpr std::int16_t kTop = 16;
constexpr std::int16_t kLabelWidth = 150;
constexpr std::int16_t kControlLeft = 170;
// Two narrower columns, for panes with more rows than one column holds.
constexpr std::int16_t kColumnWidth = 280;
constexpr std::int16_t kNarrowLabelWidth = 125;
constexpr std::int16_t kNarrowControlWidth = 145;

struct Column {
  int left;
  int label_width;
  int control_left;
  int control_width_limit;
};

Column ColumnOf(int row, bool columns) {
  // One column: labels 150 wide at the left edge, controls from x 170 with no practical width
  // limit.
  if (!columns) return {0, kLabelWidth, kControlLeft, 10000};
  // With columns, every kRowsPerColumn rows start a new column 280 further right; its controls
  // begin 130 past its left edge and are at most 145 wide.
  const int left = (row / kRowsPerColumn) * kColumnWidth;
  return {left, kNarrowLabelWidth, left + kNarrowLabelWidth + 5, kNarrowControlWidth};
}

// In one column, row 2 has its top at 16 + 2 * 30 = 76; with columns the row counts within its own
// column.
int RowTop(int row, bool columns) { return kTop + (columns ? row % kRowsPerColumn : row) * kRowHeight; }

pf::Rect Bounds(int top, int left, int bottom, int right) {
  return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
          static_cast<std::int16_t>(right)};
}

std::string ChoiceText(const UIListEntry& entry) {
  return entry[kUIChoiceText].empty() ? entry[kUIChoiceKeyword] : entry[kUIChoiceText];
}

}  // namespace

pf::Rect RowLabelBounds(int row, bool columns) {
  const Column column = ColumnOf(row, columns);
  const int top = RowTop(row, columns);
  // Labels sit 2 below the control top and are 18 high, beside 20-high controls.
  return Bounds(top + 2, column.left, top + 20, column.left + column.label_width);
}

pf::Rect RowControlBounds(int row, std::int16_t width, bool columns) {
  const Column column = ColumnOf(row, columns);
  const int top = RowTop(row, columns);
  return Bounds(top, column.control_left, top + 20, column.control_left + std::min<int>(width, column.control_width_limit));
}

pf::ControlRef MakeRowLabel(pf::ControlRef parent, pf::ControlID id, int row, const std::string& label, bool columns) {
  pf::ControlSpec spec;
  spec.kind = pf::ControlKind::kStaticText;
  spec.id = id;
  spec.text = label + ":";
  spec.bounds = RowLabelBounds(row, columns);
  pf::ControlRef control = nullptr;
  return pf::CreateControlFromSpec(parent, spec, &control) == pf::noErr ? control : nullptr;
}

pf::ControlRef MakeRowPopup(pf::ControlRef parent, pf::ControlID id, int row, const std::vector<std::string>& items,
                            bool columns) {
  pf::ControlSpec spec;
  spec.kind = pf::ControlKind::kPopupButton;
  spec.id = id;
  spec.bounds = RowControlBounds(row, 220, columns);
  for (const std::string& item : items) spec.menu.push_back({item});
  // Popup values count from 1; Add then sets the marked one.
  spec.value = 1;
  pf::ControlRef control = nullptr;
  return pf::CreateControlFromSpec(parent, spec, &control) == pf::noErr ? control : nullptr;
}

PPDPopups::~PPDPopups() {
  for (const auto& row : rows_) {
    // Handlers are removed so no event reaches a Row after it is destroyed.
    if (row->handler) pf::RemoveEventHandler(row->handler);
  }
}

bool PPDPopups::Add(pf::ControlRef parent, pf::OSType signature, std::int32_t label_id, std::int32_t popup_id,
                    int row_number, ppd_file_t* ppd, const std::string& keyword, bool columns) {
  auto row = std::make_unique<Row>();
  row->owner = this;
  row->keyword = keyword;
  std::int16_t count = 0;
  std::int16_t marked = 0;
  // A failing lookup or an option without choices adds no row and returns false.
  if (GetUIListFromPPDByCUPS(ppd, keyword.c_str(), &row->list, &count, &marked) != 0 || row->list.empty()) {
    return false;
  }
  // Only the last PPD given is kept; all rows are read and marked through it.
  ppd_ = ppd;
  const std::string& option_text = row->list.front()[kUIOptionText];
  MakeRowLabel(parent, {signature, label_id}, row_number, option_text.empty() ? keyword : option_text, columns);
  std::vector<std::string> items;
  for (const UIListEntry& entry : row->list) items.push_back(ChoiceText(entry));
  row->popup = MakeRowPopup(parent, {signature, popup_id}, row_number, items, columns);
  if (!row->popup) return false;
  // The marked index counts from 0, the popup from 1: marked 2 shows item 3.
  pf::SetControlValue(row->popup, marked + 1);
  static const pf::EventTypeSpec kChanged[] = {{pf::kEventClassControl, pf::kEventControlValueFieldChanged}};
  // Each Row lives on the heap, so the pointer handed to the handler stays valid as rows_ grows.
  pf::InstallControlEventHandler(row->popup, OnChosen, 1, kChanged, row.get(), &row->handler);
  rows_.push_back(std::move(row));
  ShowConflicts();
  return true;
}

pf::OSStatus PPDPopups::OnChosen(pf::EventHandlerCallRef, pf::EventRef, void* data) {
  auto* row = static_cast<Row*>(data);
  // Ignored while ShowChoice sets a value, so a shown choice is not marked a second time.
  if (row->owner->setting_) return pf::eventNotHandledErr;
  row->owner->Choose(*row, pf::GetControlValue(row->popup));
  return pf::eventNotHandledErr;
}

void PPDPopups::Choose(Row& row, int item) {
  // Values outside 1 to the list size are ignored.
  if (item < 1 || item > static_cast<int>(row.list.size())) return;
  ppdMarkOption(ppd_, row.keyword.c_str(), row.list[item - 1][kUIChoiceKeyword].c_str());
  ShowConflicts();
}

void PPDPopups::ShowChoice(Row& row, int item) {
  row.owner->setting_ = true;  // the choice is marked already
  pf::SetControlValue(row.popup, item);
  row.owner->setting_ = false;
}

void PPDPopups::Read(const pf::PPDDictionary& dictionary) {
  for (const auto& row : rows_) {
    int item = 0;
    if (const auto it = dictionary.find(row->keyword); it != dictionary.end()) {
      // The dictionary value must be one of the row's choice keywords; unknown values fall back to
      // the PPD's marked choice.
      for (std::size_t i = 0; i < row->list.size(); ++i) {
        if (row->list[i][kUIChoiceKeyword] == it->second) item = static_cast<int>(i) + 1;
      }
      if (item) ppdMarkOption(ppd_, row->keyword.c_str(), it->second.c_str());
    }
    if (!item) {
      const ppd_choice_t* marked = ppdFindMarkedChoice(ppd_, row->keyword.c_str());
      for (std::size_t i = 0; marked && i < row->list.size(); ++i) {
        if (row->list[i][kUIChoiceKeyword] == marked->choice) item = static_cast<int>(i) + 1;
      }
    }
    // With neither, the popup keeps what it shows.
    if (item) ShowChoice(*row, item);
  }
  ShowConflicts();
}

void PPDPopups::Write(pf::PPDDictionary* dictionary) const {
  for (const auto& row : rows_) {
    // Write takes what the popups show, not what the PPD has marked.
    const int item = pf::GetControlValue(row->popup);
    if (item >= 1 && item <= static_cast<int>(row->list.size())) {
      (*dictionary)[row->keyword] = row->list[item - 1][kUIChoiceKeyword];
    }
  }
}

void PPDPopups::ShowConflicts() {
  for (const auto& row : rows_) {
    UIList now;
    std::int16_t count = 0;
    std::int16_t marked = 0;
    // A row whose list cannot be fetched keeps its old list and menu state.
    if (GetUIListFromPPDByCUPS(ppd_, row->keyword.c_str(), &now, &count, &marked) != 0) continue;
    // Replacing the list keeps Write and Summary in step with the PPD's current conflict flags.
    row->list = std::move(now);
    pf::MenuRef menu = pf::GetControlPopupMenuHandle(row->popup);
    for (std::size_t i = 0; menu && i < row->list.size(); ++i) {
      const auto item = static_cast<pf::MenuItemIndex>(i + 1);
      if (row->list[i][kUIConflict] == kConflictTrue) {
        pf::DisableMenuItem(menu, item);
      } else {
        pf::EnableMenuItem(menu, item);
      }
    }
  }
}

std::vector<std::pair<std::string, std::string>> PPDPopups::Summary() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& row : rows_) {
    const int item = pf::GetControlValue(row->popup);
    if (item < 1 || item > static_cast<int>(row->list.size())) continue;
    const UIListEntry& entry = row->list[item - 1];
    // The option text falls back to the keyword, the choice text to the choice keyword.
    rows.emplace_back(entry[kUIOptionText].empty() ? row->keyword : entry[kUIOptionText], ChoiceText(entry));
  }
  return rows;
}

}  // namespace vantorel::host
