#pragma once
// The texts of the panes' edit fields. Secret fields (PINs, passwords, user numbers) are password
// fields, whose real text only the password tags give; the others are plain edit texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/toolkit/toolkit.h"

namespace vantorel {

// The field's real text; empty when it cannot be read.
std::string FieldText(pf::ControlRef field);
// Sets the field's text and redraws it.
void SetFieldText(pf::ControlRef field, const std::string& text);
// Characters of a UTF-8 text (a stray byte counts as one).
std::size_t CharacterCount(std::string_view text);
// The number of characters the field holds.
std::size_t FieldLength(pf::ControlRef field);

// A check box, radio button or lock button that is on (value 1 or more).
bool IsOn(pf::ControlRef control);
// Dims (false) or activates (true) a control and everything inside it.
void EnableControl(pf::ControlRef control, bool enabled);

}  // namespace vantorel
