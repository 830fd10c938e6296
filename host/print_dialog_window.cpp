/*
 * Builds a 480 by 600 window titled "Print" with a default Print button and a Cancel button. For
 * each pane it keeps one hidden user pane, keyed by the pane's name; ShowPaneArea shows or hides
 * it. ShowUnavailablePane replaces an area's controls with one line of text. When the window
 * cannot be created, window_ stays null and AddPaneArea and print_button both return nullptr.
 */
#include "host/print_dialog_window.h"

#include <algorithm>
#include <vector>

namespace vantorel::host {
namespace {

constexpr std::int16_t kWidth = 600;
constexpr std::int16_t kPaneTop = 20;
constexpr std::int16_t kPaneLeft = 20;
constexpr std::int16_t kPaneBottomLimit = 420;  // the buttons sit below
constexpr std::int16_t kButtonTop = 440;

pf::ControlSpec Button(std::int32_t id, const char* title, std::int16_t left) {
  pf::ControlSpec spec;
  spec.kind = pf::ControlKind::kPushButton;
  spec.id = {kPrintDialogSignature, id};
  spec.title = title;
  // Rects run {top, left, bottom, right}, so each button is 20 high and 80 wide. Print spans 500
  // to 580 and Cancel 410 to 490.
  spec.bounds = {kButtonTop, left, kButtonTop + 20, static_cast<std::int16_t>(left + 80)};
  return spec;
}

}  // namespace

PrintDialogWindow::PrintDialogWindow() {
  pf::WindowSpec spec;
  spec.name = "Print";
  spec.title = "Print";
  spec.bounds = {100, 100, 100 + 480, 100 + kWidth};
  pf::ControlSpec print = Button(kPrintButtonID, "Print", kWidth - 100);
  print.is_default = true;
  pf::ControlSpec cancel = Button(kCancelButtonID, "Cancel", kWidth - 190);
  cancel.is_cancel = true;
  spec.controls = {print, cancel};
  if (pf::CreateWindowFromSpec(spec, &window_) == pf::noErr) pf::ShowWindow(window_);
}

PrintDialogWindow::~PrintDialogWindow() {
  if (window_) pf::DisposeWindow(window_);
}

pf::ControlRef PrintDialogWindow::print_button() const {
  pf::ControlRef button = nullptr;
  if (window_) pf::GetWindowDefaultButton(window_, &button);
  return button;
}

pf::ControlRef PrintDialogWindow::AddPaneArea(const std::string& pane, std::uint32_t height) {
  // One area per pane name: a second request for the same name gets nullptr.
  if (!window_ || areas_.count(pane)) return nullptr;
  // The height is capped so the area stays above the buttons. A height of 500 gives min(500, 400)
  // = 400 and a bottom of 420, and a height of 100 gives a bottom of 120.
  const auto bottom = static_cast<std::int16_t>(kPaneTop + std::min<std::uint32_t>(height, kPaneBottomLimit - kPaneTop));
  const pf::Rect bounds{kPaneTop, kPaneLeft, bottom, kWidth - kPaneLeft};
  pf::ControlRef area = nullptr;
  if (pf::CreateUserPaneControl(window_, &bounds, 0, &area) != pf::noErr) return nullptr;
  // Ids come from a counter and are not reused after RemovePaneArea.
  const pf::ControlID id{kPrintDialogSignature, next_area_id_++};
  pf::SetControlID(area, &id);
  // Areas start hidden until ShowPaneArea shows them.
  pf::HideControl(area);
  areas_[pane] = area;
  return area;
}

void PrintDialogWindow::RemovePaneArea(const std::string& pane) {
  const auto it = areas_.find(pane);
  if (it == areas_.end()) return;
  pf::DisposeControl(it->second);
  areas_.erase(it);
}

bool PrintDialogWindow::ShowUnavailablePane(const std::string& pane, std::uint32_t height, const std::string& text) {
  const auto it = areas_.find(pane);
  // A pane with no area yet gets one here.
  pf::ControlRef area = it != areas_.end() ? it->second : AddPaneArea(pane, height);
  if (!area) return false;
  // What the pane's Initialize may have left in it goes; the user pane keeps its number.
  std::vector<pf::ControlRef> left;
  // The children are gathered first, because disposing a child changes the list that is being
  // walked.
  for (const auto& child : area->children()) left.push_back(child.get());
  for (pf::ControlRef child : left) pf::DisposeControl(child);
  pf::ControlSpec line;
  line.kind = pf::ControlKind::kStaticText;
  // The text's id is the area's id plus kUnavailableReasonOffset, so each area's line has an id of
  // its own.
  line.id = {kPrintDialogSignature, area->id().id + kUnavailableReasonOffset};
  line.text = text;
  const pf::Rect& b = area->bounds();
  // Coordinates are relative to the user pane: from 10 to 50 down, across the area's full width.
  line.bounds = {10, 0, 50, static_cast<std::int16_t>(b.right - b.left)};  // within the user pane
  pf::ControlRef made = nullptr;
  return pf::CreateControlFromSpec(area, line, &made) == pf::noErr;
}

void PrintDialogWindow::RemovePaneAreas() {
  for (const auto& [pane, area] : areas_) pf::DisposeControl(area);
  areas_.clear();
}

void PrintDialogWindow::ShowPaneArea(const std::string& pane, bool shown) {
  const auto it = areas_.find(pane);
  if (it == areas_.end()) return;
  // A name with no area is ignored.
  shown ? pf::ShowControl(it->second) : pf::HideControl(it->second);
}

}  // namespace vantorel::host
