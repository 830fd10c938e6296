#pragma once
// Fields whose text is a secret (PINs, pass codes, credentials). Front ends and the print
// dialog's reports show such a field's text only as one bullet per character. A password edit
// text is always secret; a pane marks any other field that holds one.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/toolkit/control.h"

namespace pf {

// Marks (or unmarks) the control; the mark goes away with the control.
void SetControlSecret(ControlRef control, bool secret);
// True for a password edit text and for a marked control.
bool IsControlSecret(const Control* control);

// One bullet (U+2022) per character of `text`.
std::string MaskedText(std::string_view text);

}  // namespace pf
