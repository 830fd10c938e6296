// Standard behaviour of controls and windows for events no handler consumed.
#include "platform/toolkit/controls.h"
#include "platform/toolkit/data_browser.h"
#include "platform/toolkit/input.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf::detail {
namespace {

ControlState& S(Control* c) { return ControlAccess::S(c); }

// Character codes compared with the key event's single-byte char code. StandardEditKey edits the
// text for the first six and passes Return, Enter, Escape and Tab on unhandled, and
// StandardWindowEvent acts on those four.
constexpr char kBackspace = 8;
constexpr char kForwardDelete = 127;
constexpr char kLeftArrow = 28;
constexpr char kRightArrow = 29;
constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;
constexpr char kReturn = 13;
constexpr char kEnter = 3;
constexpr char kEscape = 27;
constexpr char kTab = 9;

// Applies the value change that a click means for the control's kind. Kinds not listed keep their
// value.
void ChooseOrToggle(Control* c, ControlPartCode part, Event& event) {
  switch (c->kind()) {
    case ControlKind::kCheckBox:
    case ControlKind::kCheckBoxGroup:
      // Only a value of exactly 1 turns off. Any other value, such as a mixed 2, becomes 1.
      if (c->auto_toggle()) SetControlValue(c, c->value() == 1 ? 0 : 1);
      break;
    case ControlKind::kRadioButton: {
      const Control* parent = c->parent();
      // A click only ever turns a radio button on. Inside a radio group, ChangeValue passes the
      // choice to the group, which turns the other buttons off. A free-standing button needs
      // auto-toggle.
      if ((parent && parent->kind() == ControlKind::kRadioGroup) || c->auto_toggle()) SetControlValue(c, 1);
      break;
    }
    case ControlKind::kBevelButton:
      // Any nonzero value counts as on, so 2 also becomes 0.
      if (c->toggles()) SetControlValue(c, c->value() ? 0 : 1);
      break;
    case ControlKind::kRadioGroup:
    case ControlKind::kTab:
    case ControlKind::kPopupButton:
      // The part code is the item number. Part 3 with minimum 1 and maximum 5 sets the value to 3.
      // Part 0, or a part outside the range, leaves the value as it is, even when the minimum is 0
      // or below.
      if (part >= c->minimum() && part <= c->maximum() && part > 0) SetControlValue(c, part);
      break;
    case ControlKind::kSlider: {
      // The value starts as the current one, so an event without a track value leaves it
      // unchanged, but the action proc still runs.
      std::int32_t value = c->value();
      event.Get(kParamTrackValue, &value);
      // The token is taken before SetControlValue because its value-changed event can reach
      // handlers that dispose the slider. The action proc is only called if the slider survived.
      const auto alive = c->lifetime();
      SetControlValue(c, value);
      if (!alive.expired() && c->action()) c->action()(c, kControlIndicatorPart);
      break;
    }
    case ControlKind::kDataBrowser: {
      DataBrowserItemID item = kDataBrowserNoItem;
      // The tracked item replaces the whole selection. Without that parameter, the selection is
      // left untouched.
      if (event.Get(kParamTrackItem, &item)) SetDataBrowserSelectedItems(c, 1, &item, kDataBrowserItemsAssign);
      break;
    }
    case ControlKind::kEditText:
    case ControlKind::kPasswordEditText:
      // An error from SetKeyboardFocus, for example on a hidden or dimmed field, is ignored, and
      // the click simply does not move focus.
      if (Window* w = c->window()) SetKeyboardFocus(w, c, kControlFocusNextPart);
      break;
    default:
      break;
  }
}

// Replaces the selection of `field` with `insert` and puts the caret after it. The field holds at
// most kMaxEditTextChars characters (its selection counts in 16 bits): what would go beyond is
// left out, at a whole character.
void ReplaceSelection(Control* field, std::string_view insert) {
  auto& s = S(field);
  const auto start = static_cast<std::size_t>(s.selection.selStart);
  const auto end = static_cast<std::size_t>(s.selection.selEnd);
  // Selection ends count characters while the text is stored as bytes, so byte positions come from
  // ByteOffset. With 10 characters and a selection of 2..5, kept is 7.
  const std::size_t kept = s.text_chars - (end - start);
  std::size_t insert_chars = CharCount(insert);
  if (kept + insert_chars > kMaxEditTextChars) {
    // If kept is 3 below the limit and insert has 5 characters, only its first 3 characters are
    // inserted, cut at a byte offset that ends a character.
    insert_chars = kMaxEditTextChars - kept;
    insert = insert.substr(0, ByteOffset(insert, insert_chars));
  }
  // Typing at the end, the usual case, finds its place without walking the text.
  const std::size_t to = end == s.text_chars ? s.text.size() : ByteOffset(s.text, end);
  // An empty selection reuses `to` and does not walk the text a second time.
  const std::size_t from = start == end ? to : ByteOffset(s.text, start);
  s.text.replace(from, to - from, insert);
  s.text_chars = kept + insert_chars;
  // Inserting "ab" over a selection of 2..5 leaves the caret at 4. Deleting, with an empty insert,
  // leaves it at start.
  s.selection.selStart = s.selection.selEnd = static_cast<std::int16_t>(start + insert_chars);
  NotifyControl(field, ControlChange::kText);
}

// Collapses the selection to one caret position. Callers clamp the position to 0..length before
// calling.
void SetCaret(Control* field, std::int16_t caret) {
  S(field).selection.selStart = S(field).selection.selEnd = caret;
  NotifyControl(field, ControlChange::kText);
}

// The handle is checked first, so visibility and dimming are only read on a live control.
bool Pressable(const Control* c) { return IsValidControlHandle(c) && c->visible() && !c->dimmed(); }

}  // namespace

// Fills in the direct object and part on a caller-prepared event, which keeps any other parameters
// it carries, such as a track value or item. Otherwise it builds a fresh click event. It returns
// the dispatch status.
OSStatus Click(Control* control, ControlPartCode part, Event* prepared) {
  Event own(kEventClassControl, kEventControlClick);
  Event& event = prepared ? *prepared : own;
  event.Set(kEventParamDirectObject, typeControlRef, control);
  event.Set(kEventParamControlPart, typeControlPartCode, part);
  return Dispatch(event, control);
}

// Default click handling: it applies the kind's value change, then sends a hit event for the part
// unless the event carries the no-hit flag.
OSStatus StandardClick(Control* control, Event& event) {
  ControlPartCode part = kControlNoPart;
  event.Get(kEventParamControlPart, &part);
  if (control->kind() == ControlKind::kPopupButton) {
    Menu* menu = control->menu();
    // For a popup the part is a menu item number. Part 0, a part past the last item, a disabled
    // item, or a popup without a menu changes nothing and sends no hit.
    if (part < 1 || !menu || part > CountMenuItems(menu) || !IsMenuItemEnabled(menu, part)) return noErr;
  }
  // ChooseOrToggle can run value-changed handlers and action procs that dispose the control, so
  // the token is checked before the hit event is sent to it.
  const auto alive = control->lifetime();
  ChooseOrToggle(control, part, event);
  if (alive.expired()) return noErr;
  bool no_hit = false;
  // Without the parameter, no_hit stays false and the hit is sent.
  event.Get(kParamTrackNoHit, &no_hit);
  if (!no_hit) SendControlEvent(control, kEventControlHit, part);
  return noErr;
}

OSStatus StandardEditKey(Control* field, Event& event) {
  char code = 0;
  event.Get(kEventParamKeyMacCharCodes, &code);
  EventModifiers modifiers = 0;
  event.Get(kEventParamKeyModifiers, &modifiers);
  std::string text;
  // The key text carries the typed bytes, which can be several per character. It is preferred over
  // the single char code when inserting.
  if (const auto* bytes = event.Parameter(kEventParamKeyText)) text.assign(bytes->begin(), bytes->end());
  if (modifiers & cmdKey) return eventNotHandledErr;  // command keys are not typed
  // These keys return not handled, so window-level handling such as StandardWindowEvent can press
  // the default or cancel button or move focus.
  if (code == kReturn || code == kEnter || code == kEscape || code == kTab) return eventNotHandledErr;

  // A key filter sees, and may rewrite, the key code, char code and modifiers. Blocking consumes
  // the key without editing, and so does a filter that disposes the field.
  if (ControlKeyFilterUPP filter = field->key_filter()) {
    std::uint32_t key_code32 = 0;
    event.Get(kEventParamKeyCode, &key_code32);
    auto key_code = static_cast<std::int16_t>(key_code32);
    // Widening through unsigned char keeps byte codes of 128 and above positive, so 0xE9 becomes
    // 233, not -23, and the comparison below does not report a change.
    std::int16_t char_code = static_cast<unsigned char>(code);
    const auto alive = field->lifetime();
    if (filter(field, &key_code, &char_code, &modifiers) == kControlKeyFilterBlockKey || alive.expired()) {
      return noErr;
    }
    // When the filter substitutes a character, the key text is dropped, so the new char code is
    // inserted instead of the typed text.
    if (char_code != static_cast<unsigned char>(code)) {  // the filter changed the key
      code = static_cast<char>(char_code);
      text.clear();
    }
  }

  const auto& s = S(field);
  // Length and selection are read once, before any edit, and all cases below work in characters.
  const auto length = static_cast<std::int16_t>(s.text_chars);
  const std::int16_t start = s.selection.selStart, end = s.selection.selEnd;
  switch (code) {
    case kBackspace:
      // With an empty selection, Backspace widens it one character to the left and deletes that
      // character. At position 0 nothing is removed, but ReplaceSelection still notifies.
      if (start == end && start > 0) S(field).selection.selStart = static_cast<std::int16_t>(start - 1);
      ReplaceSelection(field, "");
      break;
    case kForwardDelete:
      // Forward delete widens an empty selection one character to the right. At the end of the
      // text nothing is removed.
      if (start == end && end < length) S(field).selection.selEnd = static_cast<std::int16_t>(end + 1);
      ReplaceSelection(field, "");
      break;
    case kLeftArrow:
      // With a selection of 2..5, Left collapses to 2 without moving further. With a caret at 0,
      // it stays at 0.
      SetCaret(field, start == end ? static_cast<std::int16_t>(start > 0 ? start - 1 : 0) : start);
      break;
    case kRightArrow:
      // With a selection of 2..5, Right collapses to 5. A caret at the end stays there.
      SetCaret(field, start == end ? static_cast<std::int16_t>(end < length ? end + 1 : length) : end);
      break;
    case kUpArrow:
      // Up and Down jump to the start and end of the whole text. Lines are not considered.
      SetCaret(field, 0);
      break;
    case kDownArrow:
      SetCaret(field, length);
      break;
    default:
      if (static_cast<unsigned char>(code) < 0x20) break;  // other control characters do nothing
      // Without key text, the single char-code byte is inserted.
      ReplaceSelection(field, text.empty() ? std::string(1, code) : text);
      break;
  }
  return noErr;
}

// The clipboard text replaces the selection and is cut to the field's character limit by
// ReplaceSelection.
OSStatus StandardEditPaste(Control* field) {
  ReplaceSelection(field, ClipboardText());
  return noErr;
}

// Window-level defaults: Return, Enter and Escape press buttons, Tab moves focus, control hits
// become commands, and close hides the window. Anything else is left unhandled.
OSStatus StandardWindowEvent(Window* window, Event& event) {
  if (event.event_class() == kEventClassKeyboard &&
      (event.kind() == kEventRawKeyDown || event.kind() == kEventRawKeyRepeat)) {
    char code = 0;
    event.Get(kEventParamKeyMacCharCodes, &code);
    EventModifiers modifiers = 0;
    event.Get(kEventParamKeyModifiers, &modifiers);
    if (code == kReturn || code == kEnter || code == kEscape) {
      // Escape goes to the cancel button, and Return and Enter go to the default button. A
      // missing, hidden or dimmed button leaves the key unhandled.
      Control* button = code == kEscape ? window->cancel_button() : window->default_button();
      if (!Pressable(button)) return eventNotHandledErr;
      // A click with no part, dispatched to the button as if it came from the mouse.
      Click(button, kControlNoPart);
      return noErr;
    }
    // Shift-Tab moves backward. Both directions wrap around the chain of focusable fields. The key
    // is consumed even when the window has no focusable field.
    if (code == kTab) {
      (modifiers & shiftKey) ? ReverseKeyboardFocus(window) : AdvanceKeyboardFocus(window);
      return noErr;
    }
    return eventNotHandledErr;
  }
  if (event.event_class() == kEventClassControl && event.kind() == kEventControlHit) {
    Control* control = nullptr;
    // A hit without a control parameter, or whose control is no longer valid, passes through.
    if (!event.Get(kEventParamDirectObject, &control) || !IsValidControlHandle(control)) return eventNotHandledErr;
    // A command ID of 0 means the control has no command. Dimmed controls send none.
    if (!control->command() || control->dimmed()) return eventNotHandledErr;
    SendCommand(control, control->command());
    return noErr;
  }
  if (event.event_class() == kEventClassWindow && event.kind() == kEventWindowClose) {
    // Ending the modal loop can lead to the window's disposal, so the token is checked before
    // hiding.
    const auto alive = window->lifetime();
    if (window->in_modal_loop()) QuitAppModalLoopForWindow(window);
    if (!alive.expired()) HideWindow(window);
    return noErr;
  }
  return eventNotHandledErr;
}

}  // namespace pf::detail
