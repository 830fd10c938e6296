// Input entry points for front ends: each makes the events of one gesture.
#include "platform/toolkit/input.h"

#include <algorithm>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/data_browser.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

// One process-wide clipboard string, leaked on purpose so it outlives static destruction.
// PasteText and SetClipboardText overwrite it.
std::string& Clipboard() {
  static auto& clipboard = *new std::string();
  return clipboard;
}

// The checks run in a fixed order: a stale handle is reported before visibility, and visibility
// before modality. While a modal window is up, only that window accepts input.
OSStatus CheckWindowInput(Window* w) {
  if (!IsValidWindowHandle(w)) return errInvalidWindowRef;
  if (!w->visible()) return errControlHiddenOrDisabled;
  Window* modal = detail::ModalWindow();
  if (modal && modal != w) return errNotInModalLoop;
  return noErr;
}

// Null is tested before handle validity. A control without a window accepts input only when no
// modal window is open.
OSStatus CheckInput(Control* c) {
  if (!c) return paramErr;
  if (!IsValidControlHandle(c)) return controlHandleInvalidErr;
  if (!c->visible() || c->dimmed()) return errControlHiddenOrDisabled;
  Window* w = c->window();
  if (w) return CheckWindowInput(w);
  return detail::ModalWindow() ? errNotInModalLoop : noErr;
}

bool IsEditKind(const Control* c) {
  return c->kind() == ControlKind::kEditText || c->kind() == ControlKind::kPasswordEditText;
}

// The key code is always 0, and the UTF-8 text goes along as its own parameter. The result is
// noErr whatever the handlers do with the event.
OSStatus DispatchKey(EventTarget* target, char char_code, std::string_view text, EventModifiers modifiers,
                     bool repeat) {
  Event event(kEventClassKeyboard, repeat ? kEventRawKeyRepeat : kEventRawKeyDown);
  event.Set(kEventParamKeyMacCharCodes, typeChar, char_code);
  event.Set(kEventParamKeyCode, typeUInt32, std::uint32_t{0});
  event.Set(kEventParamKeyModifiers, typeUInt32, modifiers);
  event.SetParameter(kEventParamKeyText, typeUTF8Text, text.size(), text.data());
  detail::Dispatch(event, target);
  return noErr;
}

// Where keys for `control` go: the control itself once it has the focus, else its window's focus.
EventTarget* KeyTarget(Control* control) {
  Window* w = control->window();
  if (!w) return control;
  // An edit field takes the keyboard focus before the target is chosen, so its keys reach it even
  // if another control held the focus. Any other control's keys go to the window's current focus.
  if (IsEditKind(control)) SetKeyboardFocus(w, control, kControlFocusNextPart);
  if (w->focus()) return w->focus();
  return w;
}

// Returns one past the end of the UTF-8 sequence that starts at i, by skipping continuation bytes
// (10xxxxxx). For example, with the bytes C3 A9 at i=0: end starts at 1, A9 & C0 is 80, so end
// becomes 2. The result never passes text.size().
std::size_t SequenceEnd(std::string_view text, std::size_t i) {
  std::size_t end = i + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

}  // namespace

OSStatus ClickControl(ControlRef control, ControlPartCode part) {
  if (OSStatus st = CheckInput(control)) return st;
  // For a radio group, part N clicks the Nth radio-button child (1-based, counting only radio
  // buttons). Part 0 or below clicks the group itself. A part past the last radio button gives
  // errInvalidPartCode. The recursive call checks the child's own input state.
  if (control->kind() == ControlKind::kRadioGroup && part > 0) {
    int index = 0;
    for (const auto& child : control->children()) {
      if (child->kind() == ControlKind::kRadioButton && ++index == part) return ClickControl(child.get());
    }
    return errInvalidPartCode;
  }
  return detail::Click(control, part);
}

OSStatus SelectPopupItem(ControlRef popup, int item) {
  if (OSStatus st = CheckInput(popup)) return st;
  if (popup->kind() != ControlKind::kPopupButton) return errDataNotSupported;
  // Items are 1-based, and the item number becomes the part code of the click.
  if (item < 1 || item > CountMenuItems(popup->menu())) return errInvalidPartCode;
  if (!IsMenuItemEnabled(popup->menu(), static_cast<MenuItemIndex>(item))) return errControlHiddenOrDisabled;
  return detail::Click(popup, static_cast<ControlPartCode>(item));
}

OSStatus SlideTo(ControlRef slider, std::int32_t value) {
  if (OSStatus st = CheckInput(slider)) return st;
  if (slider->kind() != ControlKind::kSlider) return errDataNotSupported;
  Event event(kEventClassControl, kEventControlClick);
  event.Set(detail::kParamTrackValue, typeUInt32, value);
  return detail::Click(slider, kControlIndicatorPart, &event);
}

OSStatus TrackSliderTo(ControlRef slider, std::int32_t value) {
  if (OSStatus st = CheckInput(slider)) return st;
  if (slider->kind() != ControlKind::kSlider) return errDataNotSupported;
  Event event(kEventClassControl, kEventControlClick);
  event.Set(detail::kParamTrackValue, typeUInt32, value);
  // The no-hit flag makes the click move the indicator without a hit; EndSliderTracking sends that
  // hit later. SlideTo does both in one click.
  event.Set(detail::kParamTrackNoHit, typeUInt32, true);
  return detail::Click(slider, kControlIndicatorPart, &event);
}

OSStatus EndSliderTracking(ControlRef slider) {
  if (OSStatus st = CheckInput(slider)) return st;
  if (slider->kind() != ControlKind::kSlider) return errDataNotSupported;
  detail::SendControlEvent(slider, kEventControlHit, kControlIndicatorPart);
  return noErr;
}

OSStatus SelectListItem(ControlRef browser, DataBrowserItemID item) {
  if (OSStatus st = CheckInput(browser)) return st;
  if (!browser->browser()) return errDataNotSupported;
  const auto& items = browser->browser()->items;
  // Only an item that is already in the browser's item list can be selected.
  if (std::find(items.begin(), items.end(), item) == items.end()) return errDataBrowserItemNotFound;
  Event event(kEventClassControl, kEventControlClick);
  event.Set(detail::kParamTrackItem, typeUInt32, item);
  return detail::Click(browser, kControlNoPart, &event);
}

OSStatus TypeKey(ControlRef control, char char_code, std::string_view text, EventModifiers modifiers, bool repeat) {
  if (OSStatus st = CheckInput(control)) return st;
  return DispatchKey(KeyTarget(control), char_code, text, modifiers, repeat);
}

OSStatus TypeText(ControlRef control, std::string_view text) {
  // Each UTF-8 sequence becomes one key, with its lead byte as the char code. The loop stops at
  // the first error, and keys sent before it stay delivered. Empty text gives noErr.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = SequenceEnd(text, i);
    if (OSStatus st = TypeKey(control, text[i], text.substr(i, end - i))) return st;
    i = end;
  }
  return noErr;
}

OSStatus TypeKeyInWindow(WindowRef window, char char_code, std::string_view text, EventModifiers modifiers) {
  if (OSStatus st = CheckWindowInput(window)) return st;
  // Unlike KeyTarget, this never moves the focus; with no focus the window itself gets the key.
  EventTarget* target = window->focus() ? static_cast<EventTarget*>(window->focus()) : window;
  return DispatchKey(target, char_code, text, modifiers, false);
}

OSStatus PasteText(ControlRef control, std::string_view text) {
  if (OSStatus st = CheckInput(control)) return st;
  // The pasted text stays on the clipboard after the command.
  SetClipboardText(std::string(text));
  detail::SendCommand(KeyTarget(control), kHICommandPaste);
  return noErr;
}

OSStatus SendCommand(WindowRef window, std::uint32_t command) {
  if (OSStatus st = CheckWindowInput(window)) return st;
  detail::SendCommand(window, command);
  return noErr;
}

OSStatus CloseWindowFromUser(WindowRef window) {
  if (OSStatus st = CheckWindowInput(window)) return st;
  // A window without a close box refuses the user's close.
  if (!window->close_box()) return errControlHiddenOrDisabled;
  Event event(kEventClassWindow, kEventWindowClose);
  event.Set(kEventParamDirectObject, typeWindowRef, window);
  detail::Dispatch(event, window);
  return noErr;
}

void SetClipboardText(std::string text) { Clipboard() = std::move(text); }
const std::string& ClipboardText() { return Clipboard(); }

}  // namespace pf
