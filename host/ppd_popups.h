#pragma once
// The host panes' rows (General, Printer Options): a label and a control in a pane's user pane,
// and popups that show one PPD option from its UI list, the choices that conflict with the
// PPD's current marks dimmed. Choosing an item marks the choice in the session's PPD, and every
// popup of the pane then dims anew.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ppd_access.h"
#include "platform/printing/print_session.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

// Where row `row` (from 0) of a host pane lies: a label, then its control. With `columns`, rows
// fill two narrower columns of kRowsPerColumn rows each.
inline constexpr int kRowsPerColumn = 12;
pf::Rect RowLabelBounds(int row, bool columns = false);
pf::Rect RowControlBounds(int row, std::int16_t width, bool columns = false);

// A static text (label + ":") at row `row`; nullptr when it cannot be made.
pf::ControlRef MakeRowLabel(pf::ControlRef parent, pf::ControlID id, int row, const std::string& label,
                            bool columns = false);
// A popup of the given items at row `row`, item 1 chosen.
pf::ControlRef MakeRowPopup(pf::ControlRef parent, pf::ControlID id, int row, const std::vector<std::string>& items,
                            bool columns = false);

class PPDPopups {
 public:
  PPDPopups() = default;
  ~PPDPopups();  // removes the handlers; the controls belong to the window
  PPDPopups(const PPDPopups&) = delete;
  PPDPopups& operator=(const PPDPopups&) = delete;

  // Label and popup for `keyword` at row `row` (ids: label `label_id`, popup `popup_id`); false
  // when the PPD has no such option with choices.
  bool Add(pf::ControlRef parent, pf::OSType signature, std::int32_t label_id, std::int32_t popup_id, int row,
           ppd_file_t* ppd, const std::string& keyword, bool columns = false);
  bool empty() const { return rows_.empty(); }

  // The dictionary's choice for each option when the PPD has it (marked), else the PPD's mark.
  void Read(const pf::PPDDictionary& dictionary);
  // Each option's chosen choice keyword into the dictionary.
  void Write(pf::PPDDictionary* dictionary) const;
  // Dims the choices that conflict with the PPD's marks now.
  void ShowConflicts();
  // [option text, choice text] per option.
  std::vector<std::pair<std::string, std::string>> Summary() const;

 private:
  struct Row {
    PPDPopups* owner = nullptr;
    std::string keyword;
    pf::ControlRef popup = nullptr;
    UIList list;
    pf::EventHandlerRef handler = nullptr;
  };
  static pf::OSStatus OnChosen(pf::EventHandlerCallRef next, pf::EventRef event, void* row);
  void Choose(Row& row, int item);
  static void ShowChoice(Row& row, int item);

  ppd_file_t* ppd_ = nullptr;
  bool setting_ = false;  // the host sets a popup: no new mark
  std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace vantorel::host
