/*
 * Builds the names that script messages use for a control and turns a line's four-character code
 * and number into a control. FindScriptControl reads the code and then the ID from the line, asks
 * each window in turn, front window first, and returns the first match it finds.
 */
#include "host/script_controls.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace vantorel::host {

std::string ScriptControlName(const pf::Control* control) {
  return "control '" + pf::FourCCString(control->id().signature) + "' " + std::to_string(control->id().id);
}

std::string ScriptControlAndKind(const pf::Control* control) {
  return ScriptControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) + ")";
}

// Only popup buttons, radio groups and tabs pass; every other kind sets *error and returns false.
bool ScriptControlChoosable(const pf::Control* control, std::string* error) {
  switch (control->kind()) {
    case pf::ControlKind::kPopupButton:
    case pf::ControlKind::kRadioGroup:
    case pf::ControlKind::kTab:
      return true;
    default:
      *error = ScriptControlAndKind(control) + " has no items to choose from";
      return false;
  }
}

pf::ControlRef FindScriptControl(ScriptLine& line, ScriptWindows searched, std::string* error) {
  const std::optional<std::uint32_t> signature = line.Code(error);
  if (!signature) return nullptr;
  // The ID is read within the int32 range, so the cast below cannot narrow it.
  const std::optional<long long> id = line.Number(INT32_MIN, INT32_MAX, error);
  if (!id) return nullptr;
  const pf::ControlID control_id{*signature, static_cast<std::int32_t>(*id)};
  std::vector<pf::WindowRef> windows = pf::AllWindows();
  // The front window is put ahead of the rest, so an open modal dialog wins over a control with
  // the same ID in another window.
  if (pf::WindowRef front = pf::FrontWindow()) windows.insert(windows.begin(), front);
  for (pf::WindowRef window : windows) {
    pf::ControlRef control = nullptr;
    // With kOnScreen, hidden windows are skipped; kAll searches them too.
    if (searched == ScriptWindows::kOnScreen && !window->visible()) continue;
    if (pf::GetControlByID(window, &control_id, &control) == pf::noErr) return control;
  }
  *error = "no control '" + pf::FourCCString(*signature) + "' " + std::to_string(*id);
  return nullptr;
}

}  // namespace vantorel::host
