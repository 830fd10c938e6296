#pragma once
// Placing a nib's controls inside the print dialog's user pane. A pane builds its controls in a
// nib window, moves them into the user pane and then disposes of the window; the controls stay.
#include <cstdint>

#include "platform/toolkit/toolkit.h"

// Moves the control's bounds: top and bottom by `vertical`, left and right by `horizontal`.
void AdjustControlBounds(pf::ControlRef control, std::int16_t vertical, std::int16_t horizontal);

// Embeds the control in the container and, when that worked, makes it visible without drawing
// it. Returns the first failing status, or noErr.
pf::OSStatus EmbedAndShowControl(pf::ControlRef control, pf::ControlRef container);

// Finds the control `id` in the nib window, moves it by the user pane's top and left, embeds it
// in the user pane and shows it; *control receives it. Returns the status of the failing step
// (paramErr for a missing argument).
pf::OSStatus MyGetEmbedControl(pf::WindowRef window, const pf::ControlID& id, pf::ControlRef* control,
                               pf::ControlRef user_pane);
