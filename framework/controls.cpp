/*
 * Wraps the toolkit's typed control-data calls and builds the panes' field, placement, key-filter,
 * menu and title helpers on them. The anonymous-namespace helpers hold the shared rules: a missing
 * control or argument gives paramErr, each read lands in a local and reaches the caller only on
 * noErr, and RedrawIf draws only after a successful set. The public accessors only pick a tag, and
 * the vantorel field helpers pick password or plain tags from the control's kind. The title
 * helpers read a control's current text, add or strip one colon, look it up in the bundle and
 * write the result back.
 */
#include "framework/controls.h"

#include <algorithm>

#include "framework/text_forms.h"
#include "framework/ppd_access.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/icons.h"

namespace {

using pf::ControlRef;
using pf::OSStatus;
using pf::ResType;

// Every control-data call in this file addresses the whole control, except MySetTabTitle, which
// passes the tab number as the part.
constexpr pf::ControlPartCode kMainPart = pf::kControlEntireControl;

// Draws only when the change succeeded and the caller asked for it, so a failed set never triggers
// a redraw.
void RedrawIf(ControlRef control, OSStatus status, bool redraw) {
  if (status == pf::noErr && redraw) pf::Draw1Control(control);
}

// Bytes of a text tag into a Pascal string: length = min(reported size, 255).
OSStatus GetPascalData(ControlRef control, ResType tag, pf::Str255* text) {
  // The reported size can exceed the 255-byte buffer, so it is clamped before it becomes the
  // length byte. For example, a 300-byte text reports 300, gets length 255 and keeps its first 255
  // bytes.
  if (!control || !text) return pf::paramErr;
  pf::Str255 bytes{};
  std::size_t reported = 0;
  // The data goes in after the length byte, so at most 255 bytes are asked for.
  const OSStatus status = pf::GetControlData(control, kMainPart, tag, 255, bytes + 1, &reported);
  if (status != pf::noErr) return status;
  bytes[0] = static_cast<unsigned char>(std::min<std::size_t>(reported, 255));
  // The caller's buffer is written only here, after success, so a failed read leaves *text as it
  // was.
  std::copy(std::begin(bytes), std::end(bytes), std::begin(*text));
  return pf::noErr;
}

OSStatus SetPascalData(ControlRef control, ResType tag, pf::ConstStr255Param text, bool redraw) {
  if (!control || !text) return pf::paramErr;
  // The length byte gives the byte count and the data starts after it.
  const OSStatus status = pf::SetControlData(control, kMainPart, tag, text[0], text + 1);
  RedrawIf(control, status, redraw);
  return status;
}

OSStatus CopyStringData(ControlRef control, ResType tag, std::string* text) {
  if (!control || !text) return pf::paramErr;
  std::string copy;
  // The read fills a local string, and the caller's string is replaced only on noErr.
  const OSStatus status = pf::GetControlData(control, kMainPart, tag, sizeof(std::string), &copy, nullptr);
  if (status == pf::noErr) *text = std::move(copy);
  return status;
}

OSStatus SetStringData(ControlRef control, ResType tag, const std::string* text, bool redraw) {
  if (!control || !text) return pf::paramErr;
  const OSStatus status = pf::SetControlData(control, kMainPart, tag, sizeof(std::string), text);
  RedrawIf(control, status, redraw);
  return status;
}

template <class T>
OSStatus SetFixedData(ControlRef control, ResType tag, const T& value) {
  // Only the control is checked, because the value is passed by reference and so is always
  // present.
  if (!control) return pf::paramErr;
  return pf::SetControlData(control, kMainPart, tag, sizeof(T), &value);
}

template <class T>
OSStatus GetFixedData(ControlRef control, ResType tag, T* value) {
  if (!control || !value) return pf::paramErr;
  // The value is zero-initialised and copied out only on success, so a failed read leaves *value
  // untouched.
  T read{};
  const OSStatus status = pf::GetControlData(control, kMainPart, tag, sizeof(T), &read, nullptr);
  if (status == pf::noErr) *value = read;
  return status;
}

OSStatus SetKeyFilter(ControlRef control, ResType tag, pf::ControlKeyFilterUPP filter) {
  // A null filter is refused here before the control is checked, so both missing cases give
  // paramErr.
  if (!filter) return pf::paramErr;
  return SetFixedData(control, tag, filter);
}

}  // namespace

OSStatus GetEditTextText(ControlRef edit_text, pf::Str255* text) {
  return GetPascalData(edit_text, pf::kControlEditTextTextTag, text);
}
OSStatus SetEditTextText(ControlRef edit_text, pf::ConstStr255Param text, bool redraw) {
  return SetPascalData(edit_text, pf::kControlEditTextTextTag, text, redraw);
}
OSStatus CopyEditTextCFString(ControlRef edit_text, std::string* text) {
  return CopyStringData(edit_text, pf::kControlEditTextCFStringTag, text);
}
OSStatus SetEditTextCFString(ControlRef edit_text, const std::string* text, bool redraw) {
  return SetStringData(edit_text, pf::kControlEditTextCFStringTag, text, redraw);
}
OSStatus GetEditTextPasswordText(ControlRef password_text, pf::Str255* text) {
  return GetPascalData(password_text, pf::kControlEditTextPasswordTag, text);
}
OSStatus SetEditTextPasswordText(ControlRef password_text, pf::ConstStr255Param text, bool redraw) {
  return SetPascalData(password_text, pf::kControlEditTextPasswordTag, text, redraw);
}
OSStatus CopyEditTextPasswordCFString(ControlRef password_text, std::string* text) {
  return CopyStringData(password_text, pf::kControlEditTextPasswordCFStringTag, text);
}
OSStatus SetEditTextPasswordCFString(ControlRef password_text, const std::string* text, bool redraw) {
  return SetStringData(password_text, pf::kControlEditTextPasswordCFStringTag, text, redraw);
}
OSStatus SetEditTextKeyFilter(ControlRef edit_text, pf::ControlKeyFilterUPP filter) {
  return SetKeyFilter(edit_text, pf::kControlEditTextKeyFilterTag, filter);
}

OSStatus SetEditTextSelection(ControlRef edit_text, std::int16_t start, std::int16_t end) {
  // Start and end are passed to the toolkit unchecked, as one selection record.
  const OSStatus status =
      SetFixedData(edit_text, pf::kControlEditTextSelectionTag, pf::ControlEditTextSelectionRec{start, end});
  RedrawIf(edit_text, status, true);
  return status;
}
OSStatus GetEditTextSelection(ControlRef edit_text, std::int16_t* start, std::int16_t* end) {
  // The outputs are checked first, so nothing is read when either one is missing.
  if (!start || !end) return pf::paramErr;
  pf::ControlEditTextSelectionRec selection;
  const OSStatus status = GetFixedData(edit_text, pf::kControlEditTextSelectionTag, &selection);
  if (status == pf::noErr) {
    *start = selection.selStart;
    *end = selection.selEnd;
  }
  return status;
}

OSStatus GetStaticTextText(ControlRef static_text, pf::Str255* text) {
  return GetPascalData(static_text, pf::kControlStaticTextTextTag, text);
}
OSStatus SetStaticTextText(ControlRef static_text, pf::ConstStr255Param text, bool redraw) {
  return SetPascalData(static_text, pf::kControlStaticTextTextTag, text, redraw);
}
OSStatus CopyStaticTextCFString(ControlRef static_text, std::string* text) {
  return CopyStringData(static_text, pf::kControlStaticTextCFStringTag, text);
}
OSStatus SetStaticTextCFString(ControlRef static_text, const std::string* text, bool redraw) {
  return SetStringData(static_text, pf::kControlStaticTextCFStringTag, text, redraw);
}
OSStatus GetStaticTextTextHeight(ControlRef static_text, std::int16_t* height) {
  return GetFixedData(static_text, pf::kControlStaticTextTextHeightTag, height);
}

OSStatus SetProgressIndicatorState(ControlRef progress, bool determinate) {
  // The toolkit flag is the inverse of the argument and is written as one byte: determinate true
  // stores 0 and false stores 1.
  const std::uint8_t indeterminate = determinate ? 0 : 1;
  return SetFixedData(progress, pf::kControlProgressBarIndeterminateTag, indeterminate);
}
// Reads the same 'inde' flag that the setter writes, so the two round-trip.
OSStatus GetProgressIndicatorState(ControlRef progress, bool* determinate) {
  if (!determinate) return pf::paramErr;
  std::uint8_t indeterminate = 0;
  const OSStatus status = GetFixedData(progress, pf::kControlProgressBarIndeterminateTag, &indeterminate);
  // Any nonzero flag reads back as indeterminate.
  if (status == pf::noErr) *determinate = indeterminate == 0;
  return status;
}

OSStatus SetPushButtonDefaultState(ControlRef push_button, bool is_default) {
  if (!push_button) return pf::paramErr;
  pf::WindowRef window = pf::GetControlOwner(push_button);
  // A button with no owning window cannot be made the default, and this reports
  // errInvalidWindowRef rather than paramErr.
  if (!window) return pf::errInvalidWindowRef;
  // Turning the state off clears the window's default button, whichever button held it.
  return pf::SetWindowDefaultButton(window, is_default ? push_button : nullptr);
}
// Reads the button's 'dflt' data: whether it is its window's default button now.
OSStatus GetPushButtonDefaultState(ControlRef push_button, bool* is_default) {
  if (!is_default) return pf::paramErr;
  std::uint8_t flag = 0;
  const OSStatus status = GetFixedData(push_button, pf::kControlPushButtonDefaultTag, &flag);
  // This reads the button's own data, not the window's, and any nonzero byte counts as default.
  if (status == pf::noErr) *is_default = flag != 0;
  return status;
}

OSStatus GetListBoxListHandle(ControlRef list_box, ListHandle* list) {
  return GetFixedData(list_box, pf::kControlListBoxListHandleTag, list);
}
OSStatus SetListBoxKeyFilter(ControlRef list_box, pf::ControlKeyFilterUPP filter) {
  return SetKeyFilter(list_box, pf::kControlListBoxKeyFilterTag, filter);
}
OSStatus SetIconControlTransform(ControlRef icon, std::int16_t transform) {
  return SetFixedData(icon, pf::kControlIconTransformTag, transform);
}
OSStatus SetIconControlAlignment(ControlRef icon, std::int16_t alignment) {
  return SetFixedData(icon, pf::kControlIconAlignmentTag, alignment);
}
OSStatus SetClockDateTime(ControlRef clock, const LongDateRec* date) {
  if (!date) return pf::paramErr;
  return SetFixedData(clock, pf::kControlClockLongDateTag, *date);
}
OSStatus GetClockDateTime(ControlRef clock, LongDateRec* date) {
  return GetFixedData(clock, pf::kControlClockLongDateTag, date);
}

OSStatus GetPopupButtonMenuRef(ControlRef popup, pf::MenuRef* menu) {
  return GetFixedData(popup, pf::kControlPopupButtonMenuRefTag, menu);
}
OSStatus SyncPopupButtonToMenu(ControlRef popup) {
  pf::MenuRef menu = nullptr;
  const OSStatus status = GetPopupButtonMenuRef(popup, &menu);
  if (status != pf::noErr) return status;
  // With three items, the range is set to maximum 3 and then minimum 1.
  const std::int32_t items = pf::CountMenuItems(menu);
  // Maximum first when growing and minimum first when emptying, so the range never inverts.
  if (items > 0) {
    pf::SetControlMaximum(popup, items);
    pf::SetControlMinimum(popup, 1);
  } else {
    pf::SetControlMinimum(popup, 0);
    pf::SetControlMaximum(popup, 0);
  }
  return status;
}

namespace vantorel {
namespace {

bool IsPasswordField(pf::ControlRef field) {
  pf::ControlKind kind{};
  // A failed kind lookup counts as a plain edit text, so the plain tags are used.
  return pf::GetControlKind(field, &kind) == pf::noErr && kind == pf::ControlKind::kPasswordEditText;
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "aé" is the
  // bytes 61 C3 A9 and counts 2.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string FieldText(pf::ControlRef field) {
  std::string text;
  if (!field) return text;
  // Password fields hold their real text only under the password tag, so reading the plain tag
  // would not give it.
  const pf::OSStatus status =
      IsPasswordField(field) ? CopyEditTextPasswordCFString(field, &text) : CopyEditTextCFString(field, &text);
  // Any failure yields an empty string, so callers cannot tell an unreadable field from an empty
  // one.
  if (status != pf::noErr) text.clear();
  return text;
}

std::string FieldText(pf::ControlRef field, std::size_t max_bytes) {
  std::string text = FieldText(field);
  // The cut is counted in bytes, not characters.
  if (text.size() > max_bytes) text.resize(max_bytes);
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

// A null control counts as off, and any positive value counts as on.
bool IsOn(pf::ControlRef control) { return control && pf::GetControlValue(control) > 0; }

void EnableControl(pf::ControlRef control, bool enabled) {
  // The inactive part dims the control and no part makes it active again.
  if (control) pf::HiliteControl(control, enabled ? pf::kControlNoPart : pf::kControlInactivePart);
}

void SetValueRunningHandlers(pf::ControlRef control, bool on) {
  // The value is always set to 1 first, and the second set to 0 happens only for off.
  pf::SetControlValue(control, 1);
  if (!on) pf::SetControlValue(control, 0);
}

}  // namespace vantorel

namespace vantorel {

pf::OSStatus FindSubControlByNumber(pf::ControlRef group, std::int32_t number, pf::ControlRef* out) {
  if (!group || !out) return pf::paramErr;
  std::uint16_t count = 0;
  // Sub-control indices run from 1 to count inclusive.
  pf::OSStatus status = pf::CountSubControls(group, &count);
  if (status != pf::noErr) return status;
  for (std::uint16_t index = 1; index <= count; ++index) {
    pf::ControlRef sub = nullptr;
    // A sub-control whose index cannot be read is skipped, and the search goes on.
    if (pf::GetIndexedSubControl(group, index, &sub) != pf::noErr) continue;
    pf::ControlID id;
    // Only the ID number is compared, so the first match in index order wins even when another
    // sub-control shares that number.
    if (pf::GetControlID(sub, &id) == pf::noErr && id.id == number) {
      *out = sub;
      return pf::noErr;
    }
  }
  return pf::errUnknownControl;
}

}  // namespace vantorel

namespace {

// The sum is computed in int and narrowed back to 16 bits.
std::int16_t Offset(std::int16_t coordinate, std::int16_t by) { return static_cast<std::int16_t>(coordinate + by); }

}  // namespace

void AdjustControlBounds(pf::ControlRef control, std::int16_t vertical, std::int16_t horizontal) {
  if (!control) return;
  pf::Rect bounds;
  // The read's status is not checked, so bounds that could not be read are offset as they are.
  pf::GetControlBounds(control, &bounds);
  bounds.top = Offset(bounds.top, vertical);
  bounds.bottom = Offset(bounds.bottom, vertical);
  bounds.left = Offset(bounds.left, horizontal);
  bounds.right = Offset(bounds.right, horizontal);
  pf::SetControlBounds(control, &bounds);
}

pf::OSStatus EmbedAndShowControl(pf::ControlRef control, pf::ControlRef container) {
  const pf::OSStatus status = pf::EmbedControl(control, container);
  if (status != pf::noErr) return status;
  // The control is made visible without drawing it, so it appears at the container's next draw.
  return pf::SetControlVisibility(control, true, false);
}

pf::OSStatus MyGetEmbedControl(pf::WindowRef window, const pf::ControlID& id, pf::ControlRef* control,
                               pf::ControlRef user_pane) {
  if (!window || !control || !user_pane) return pf::paramErr;
  pf::ControlRef found = nullptr;
  pf::OSStatus status = pf::GetControlByID(window, &id, &found);
  if (status != pf::noErr) return status;
  pf::Rect pane;
  // Nib coordinates are relative to the nib window, and adding the pane's top-left places the
  // control inside the pane. For example, a pane at top 40, left 20 moves a control at (10, 10) to
  // (50, 30).
  if (!pf::GetControlBounds(user_pane, &pane)) return pf::paramErr;
  // The move happens before the embed, so a failed embed leaves the control already moved.
  AdjustControlBounds(found, pane.top, pane.left);
  status = EmbedAndShowControl(found, user_pane);
  // *control is written only when every step succeeded.
  if (status == pf::noErr) *control = found;
  return status;
}

namespace vantorel {

pf::OSStatus SetLockIconRef(pf::ControlRef lock_button) {
  if (!lock_button) return pf::paramErr;
  // Only a value of exactly 1 shows the locked icon, and every other value shows the unlocked one.
  const pf::OSType icon_type = pf::GetControlValue(lock_button) == 1 ? pf::kLockedIcon : pf::kUnlockedIcon;
  pf::IconRef icon;
  const pf::OSStatus status = pf::GetIconRef(pf::kOnSystemDisk, pf::kSystemIconsCreator, icon_type, &icon);
  if (status != pf::noErr) return status;
  pf::ControlButtonContentInfo content;
  content.contentType = pf::kControlContentIconRef;
  content.iconRef = icon;
  pf::SetBevelButtonContentInfo(lock_button, &content);
  pf::Draw1Control(lock_button);
  // The icon reference is released after it has been set as content and drawn.
  pf::ReleaseIconRef(icon);
  return status;
}

}  // namespace vantorel

namespace vantorel {

bool IsRawKeyEvent(pf::EventRef event) {
  // Key-up and other keyboard kinds are not raw key events here.
  return event && pf::GetEventClass(event) == pf::kEventClassKeyboard &&
         (pf::GetEventKind(event) == pf::kEventRawKeyDown || pf::GetEventKind(event) == pf::kEventRawKeyRepeat);
}

std::optional<char> KeyEventCharCode(pf::EventRef event) {
  if (!IsRawKeyEvent(event)) return std::nullopt;
  char code = 0;
  // Exactly one byte of the character codes is read, so the result is the first character code.
  if (pf::GetEventParameter(event, pf::kEventParamKeyMacCharCodes, pf::typeChar, nullptr, sizeof code, nullptr,
                            &code) != pf::noErr)
    return std::nullopt;
  return code;
}

bool IsPasteCommand(pf::EventRef event) {
  // Only command-process events are examined, and every other class or kind is not a paste.
  if (!event || pf::GetEventClass(event) != pf::kEventClassCommand ||
      pf::GetEventKind(event) != pf::kEventCommandProcess)
    return false;
  pf::HICommand command;
  if (pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeHICommand, nullptr, sizeof command, nullptr,
                            &command) != pf::noErr)
    return false;
  return command.commandID == pf::kHICommandPaste;
}

bool IsEditingKey(char char_code) {
  return char_code == kBackspaceKey || char_code == kLeftArrowKey || char_code == kRightArrowKey ||
         char_code == kForwardDeleteKey;
}

bool DigitFieldAcceptsKey(char char_code, std::size_t field_length, std::size_t max_length) {
  if (IsEditingKey(char_code)) return true;
  // For example, with max_length 4, a digit passes at length 3 and is refused at length 4, while
  // backspace still passes at length 4.
  if (char_code >= '0' && char_code <= '9') return field_length < max_length;
  return false;
}

pf::OSStatus FilterDigitFieldEvent(pf::EventRef event, std::size_t field_length, std::size_t max_length,
                                   bool field_locked) {
  // Paste is checked first because it arrives as a command event, not a key event, and returning
  // noErr consumes it so nothing can be pasted.
  if (IsPasteCommand(event)) return pf::noErr;
  // Events that are neither paste nor raw keys are passed on for other handlers.
  if (!IsRawKeyEvent(event)) return pf::eventNotHandledErr;
  // A locked field consumes every key, editing keys included.
  if (field_locked) return pf::noErr;
  const std::optional<char> code = KeyEventCharCode(event);
  // A key event whose character code cannot be read is consumed.
  if (!code) return pf::noErr;
  return DigitFieldAcceptsKey(*code, field_length, max_length) ? pf::eventNotHandledErr : pf::noErr;
}

}  // namespace vantorel

void MyMakeMenu(pf::MenuRef* menu, pf::ControlRef popup, const UIList* list, std::size_t count) {
  if (!menu || !popup || !list) return;
  *menu = pf::GetControlPopupMenuHandle(popup);
  if (!*menu) return;
  // All existing items are removed before the list is appended.
  pf::DeleteMenuItems(*menu, 1, pf::CountMenuItems(*menu));
  // Reading past the list would be reading someone else's memory: take what is there.
  const std::size_t items = std::min(count, list->size());
  for (std::size_t n = 0; n < items; ++n) {
    const UIListEntry& entry = (*list)[n];
    pf::MenuItemIndex index = 0;
    // An item that fails to append is skipped; the loop goes on and the range still counts it.
    if (pf::AppendMenuItemTextWithCFString(*menu, entry[kUIChoiceText], 0, 0, &index) != pf::noErr) continue;
    if (entry[kUIConflict] == kConflictTrue) pf::DisableMenuItem(*menu, index);
  }
  pf::SetControlMinimum(popup, 1);
  // The maximum is the number of entries taken, not the count asked for.
  pf::SetControlMaximum(popup, static_cast<std::int32_t>(items));
  pf::SetControlValue(popup, 1);
}

namespace {

using pf::ControlRef;

constexpr char kColon = ':';

std::optional<std::string> LocalizedWithBundle(const pf::Bundle* bundle, std::string_view key) {
  // No bundle means no lookup. Otherwise the bundle's result is returned as it stands.
  if (!bundle) return std::nullopt;
  return bundle->Localized(std::string(key));
}

// Texts are UTF-8: the last character may be several bytes long.
void DropLastCharacter(std::string& text) {
  // Bytes are popped until a non-continuation byte has been removed. For example, "ab" followed by
  // C3 A9 loses A9, then C3, leaving "ab", and "Name:" becomes "Name".
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) break;
  }
}

// Takes the text by value so callers can pass a temporary, and it always redraws.
void SetLabel(ControlRef static_text, std::string text) {
  SetStaticTextCFString(static_text, &text, true);
}

std::optional<std::string> CurrentStaticText(ControlRef static_text) {
  std::string text;
  if (CopyStaticTextCFString(static_text, &text) != pf::noErr) return std::nullopt;
  return text;
}

std::optional<std::string> CurrentControlTitle(ControlRef control) {
  std::string title;
  if (!control || pf::CopyControlTitleAsCFString(control, &title) != pf::noErr) return std::nullopt;
  return title;
}

void SetTitle(ControlRef control, const std::optional<std::string>& title) {
  if (control && title) pf::SetControlTitleWithCFString(control, *title);
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Steps 2 to 5 of taking a title out of a nib: none when empty, one trailing colon off, ASCII
// only, localised.
std::optional<std::string> LocalizeNibText(std::string_view bytes, const pf::Bundle* bundle) {
  // An empty text yields no title instead of a lookup.
  if (bytes.empty()) return std::nullopt;
  // Only one trailing colon is removed, so "Size::" becomes the key "Size:".
  if (bytes.back() == kColon) bytes.remove_suffix(1);
  if (!IsAscii(bytes)) return std::nullopt;
  return LocalizedWithBundle(bundle, bytes);
}

}  // namespace

void SetStaticText(ControlRef static_text, const pf::Bundle* bundle, std::string_view key) {
  // When there is no localised text, the label keeps what it shows.
  if (auto text = LocalizedWithBundle(bundle, key)) SetLabel(static_text, std::move(*text));
}

void SetStaticTextTitle(ControlRef static_text, const pf::Bundle* bundle, std::string_view key) {
  // The colon is added after the lookup, so keys are looked up without it.
  if (auto text = LocalizedWithBundle(bundle, key)) SetLabel(static_text, *text + kColon);
}

// An empty label has no colon to remove; it stays empty rather than becoming a lone ":".
void SetStaticTextTitle2(ControlRef static_text, const pf::Bundle* bundle) {
  std::optional<std::string> key = CurrentStaticText(static_text);
  if (!key || key->empty()) return;
  // The label is known to be non-empty here, so this always removes one character.
  DropLastCharacter(*key);
  SetStaticTextTitle(static_text, bundle, *key);
}

void SetStaticTextLocalizeNoColon(ControlRef static_text, const pf::Bundle* bundle) {
  // The whole current text is the key, and no colon is added or removed.
  if (std::optional<std::string> key = CurrentStaticText(static_text)) SetStaticText(static_text, bundle, *key);
}

void SetStaticTextTitleWithColon(ControlRef static_text, const std::string* title) {
  // This writes the title plus a colon without any lookup.
  if (static_text && title) SetLabel(static_text, *title + kColon);
}

void SetStaticTextTitleWithPPD(ControlRef static_text, const UIList* list) {
  // A null title from the list makes this do nothing.
  SetStaticTextTitleWithColon(static_text, GetTitleStringFromPPD(list));
}

// An empty label gives an empty copy: there is no last character to remove.
std::optional<std::string> GetStaticTextTitleNoColon(ControlRef static_text) {
  std::optional<std::string> text = CurrentStaticText(static_text);
  if (text) DropLastCharacter(*text);
  return text;
}

void MySetWindowTitle(pf::WindowRef window, const pf::Bundle* bundle, std::string_view key) {
  if (!window) return;
  if (auto title = LocalizedWithBundle(bundle, key)) pf::SetWindowTitleWithCFString(window, *title);
}

void MySetWindowTitle2(pf::WindowRef window, const pf::Bundle* bundle) {
  std::string title;
  // The window's current title serves as the lookup key.
  if (!window || pf::CopyWindowTitleAsCFString(window, &title) != pf::noErr) return;
  MySetWindowTitle(window, bundle, title);
}

void MySetControlTitle(ControlRef control, const pf::Bundle* bundle, std::string_view key) {
  // SetTitle ignores a missing lookup, so the control keeps its title.
  SetTitle(control, LocalizedWithBundle(bundle, key));
}

void MySetControlTitle2(ControlRef control, const pf::Bundle* bundle) {
  // The current title is used whole as the key.
  if (std::optional<std::string> key = CurrentControlTitle(control)) MySetControlTitle(control, bundle, *key);
}

void MySetControlTitleWithCFString(ControlRef control, const std::string* title) {
  // This writes the title directly, with no lookup and no colon.
  if (control && title) pf::SetControlTitleWithCFString(control, *title);
}

void MySetControlTitleWithPPD(ControlRef control, const UIList* list) {
  MySetControlTitleWithCFString(control, GetTitleStringFromPPD(list));
}

const std::string* GetTitleStringFromPPD(const UIList* list) {
  // The returned pointer comes from GetLocalizedOptionStringFromPPD unchanged, and the list owns
  // it.
  return list ? GetLocalizedOptionStringFromPPD(*list) : nullptr;
}

void MySetEditText(ControlRef edit_text, const pf::Bundle* bundle, std::string_view key) {
  if (auto text = LocalizedWithBundle(bundle, key)) SetEditTextCFString(edit_text, &*text, true);
}

void MySetEditText2(ControlRef edit_text, const pf::Bundle* bundle) {
  std::string key;
  // The field's current text becomes the key, and nothing happens when it cannot be read.
  if (CopyEditTextCFString(edit_text, &key) == pf::noErr) MySetEditText(edit_text, bundle, key);
}

void MySetTabTitle(ControlRef tab_control, std::int16_t tab, const pf::Bundle* bundle, std::string_view key) {
  std::optional<std::string> name = LocalizedWithBundle(bundle, key);
  // The lookup runs before the control check, but nothing is written without both.
  if (!tab_control || !name) return;
  const pf::ControlTabInfoRecV1 info{.version = 1, .iconSuiteID = 0, .name = std::move(*name)};
  // The tab number is passed as the part code, which selects the tab whose info is set.
  pf::SetControlData(tab_control, tab, pf::kControlTabInfoTag, sizeof(info), &info);
}

void MySetMenuItemtext(pf::MenuRef menu, pf::MenuItemIndex item, const pf::Bundle* bundle, std::string_view key) {
  if (!menu) return;
  if (auto text = LocalizedWithBundle(bundle, key)) pf::SetMenuItemTextWithCFString(menu, item, *text);
}

std::optional<std::string> GetTitleStringFromNibWithLocalize(ControlRef control, const pf::Bundle* bundle) {
  if (!control) return std::nullopt;
  pf::Str255 text{};
  pf::GetControlTitle(control, text);
  // When the read fails, text stays zero-filled with length 0, so the next step yields none.
  if (text[0] == 0) GetStaticTextText(control, &text);  // 'text' data, at most 255 bytes; empty on failure
  return LocalizeNibText(Str255Bytes(text), bundle);
}

std::optional<std::string> GetStaticTextTitleFromNibWithLocalize(ControlRef static_text, const pf::Bundle* bundle) {
  pf::Str255 text{};
  // A failed read gives none rather than the empty text.
  if (GetStaticTextText(static_text, &text) != pf::noErr) return std::nullopt;
  return LocalizeNibText(Str255Bytes(text), bundle);
}
