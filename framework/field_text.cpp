/*
 * Reads, writes and measures edit field text, choosing the password variant of each call for
 * password fields, and reads or dims on-off controls.
 */
#include "framework/field_text.h"

#include "framework/control_data.h"

namespace vantorel {
namespace {

bool IsPasswordField(pf::ControlRef field) {
  pf::ControlKind kind{};
  return pf::GetControlKind(field, &kind) == pf::noErr && kind == pf::ControlKind::kPasswordEditText;
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é" is C3 A9 and counts
  // once.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string FieldText(pf::ControlRef field) {
  std::string text;
  if (!field) return text;
  const pf::OSStatus status =
      IsPasswordField(field) ? CopyEditTextPasswordCFString(field, &text) : CopyEditTextCFString(field, &text);
  // A failed read gives empty text, not a partly filled one.
  if (status != pf::noErr) text.clear();
  return text;
}

void SetFieldText(pf::ControlRef field, const std::string& text) {
  if (!field) return;
  if (IsPasswordField(field))
    SetEditTextPasswordCFString(field, &text, true);
  else
    SetEditTextCFString(field, &text, true);
}

std::size_t FieldLength(pf::ControlRef field) { return CharacterCount(FieldText(field)); }

bool IsOn(pf::ControlRef control) { return control && pf::GetControlValue(control) > 0; }

void EnableControl(pf::ControlRef control, bool enabled) {
  // The inactive part dims the control; kControlNoPart restores it.
  if (control) pf::HiliteControl(control, enabled ? pf::kControlNoPart : pf::kControlInactivePart);
}

}  // namespace vantorel
