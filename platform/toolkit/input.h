#pragma once
// Input from a front end (a person, a script): each entry point sends the events a real
// gesture makes, in the toolkit's order (events.h), and the standard behaviour follows where no
// handler consumed them. Input to a hidden or dimmed control gives errControlHiddenOrDisabled;
// while a modal loop runs, input to another window gives errNotInModalLoop.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/toolkit/control.h"
#include "platform/toolkit/events.h"

namespace pf {

// Click (mouse down and up) on a control: 'cntl' 13, standard tracking, 'cntl' 1, command.
// For a radio group or tab, `part` is the button or tab number; for a popup, the item.
OSStatus ClickControl(ControlRef control, ControlPartCode part = kControlNoPart);
OSStatus SelectPopupItem(ControlRef popup, int item);
// A whole slider drag ending at `value`: click, live action with the new value, hit.
OSStatus SlideTo(ControlRef slider, std::int32_t value);
// One step of a drag in progress (value and live action only); EndSliderTracking sends the hit.
OSStatus TrackSliderTo(ControlRef slider, std::int32_t value);
OSStatus EndSliderTracking(ControlRef slider);
// Selects one list item as a click does (assign), then sends the hit.
OSStatus SelectListItem(ControlRef browser, DataBrowserItemID item);

// Key typed into `control` (given the keyboard focus first when it can take it; otherwise to
// its window's focus). 'keyb' 1 (2 with repeat); if no handler consumes it, the field's key
// filter sees it and the field takes it: backspace 8, forward delete 127, arrows 28-31,
// other control characters ignored; printable keys insert `text` (the char code when empty).
// Return (13) / Enter (3) press the default button, Escape (27) the cancel button, Tab (9)
// moves the focus.
OSStatus TypeKey(ControlRef control, char char_code, std::string_view text = {}, EventModifiers modifiers = 0,
                 bool repeat = false);
// Each character of the UTF-8 text as one key.
OSStatus TypeText(ControlRef control, std::string_view text);
// Key to the window's focus (or the window itself when nothing has focus).
OSStatus TypeKeyInWindow(WindowRef window, char char_code, std::string_view text = {},
                         EventModifiers modifiers = 0);
// Puts text on the clipboard, focuses the field and sends 'cmds' 1 'past' to it; an edit field
// that no handler stopped inserts the clipboard at its selection (no key filter).
OSStatus PasteText(ControlRef control, std::string_view text);
// 'cmds' 1 with `command` to the window.
OSStatus SendCommand(WindowRef window, std::uint32_t command);
// The close box: 'wind' 72; when no handler consumes it the window is hidden and its modal
// loop, if any, ends (it is not disposed of: the pane still holds its handles).
OSStatus CloseWindowFromUser(WindowRef window);

void SetClipboardText(std::string text);
const std::string& ClipboardText();

}  // namespace pf
