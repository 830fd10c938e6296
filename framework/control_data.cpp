/*
 * Wraps the toolkit's GetControlData and SetControlData for the text, selection, flag and handle
 * tags of common controls. Each public accessor picks a tag and forwards to one of a few shared
 * helpers: Pascal strings of at most 255 bytes, std::string objects, or fixed-size values sized by
 * their type. Getters read into a local first and copy to the caller only on noErr, and setters go
 * through RedrawIf so a redraw follows only a successful change. The popup and push-button calls
 * combine several toolkit calls.
 */
#include "framework/control_data.h"

#include <algorithm>

namespace {

using pf::ControlRef;
using pf::OSStatus;
using pf::ResType;

// Every tag is read and written on the whole control, not on one of its parts.
constexpr pf::ControlPartCode kMainPart = pf::kControlEntireControl;

// Drawing is skipped on failure, so a control is not redrawn for a change that did not happen.
void RedrawIf(ControlRef control, OSStatus status, bool redraw) {
  if (status == pf::noErr && redraw) pf::Draw1Control(control);
}

// Bytes of a text tag into a Pascal string: length = min(reported size, 255).
OSStatus GetPascalData(ControlRef control, ResType tag, pf::Str255* text) {
  if (!control || !text) return pf::paramErr;
  pf::Str255 bytes{};
  std::size_t reported = 0;
  // Data goes in after the length byte and at most 255 bytes are asked for; reported may exceed
  // that when the text is longer.
  const OSStatus status = pf::GetControlData(control, kMainPart, tag, 255, bytes + 1, &reported);
  if (status != pf::noErr) return status;
  // A 300-byte text reports 300, so the length byte becomes 255 and only the first 255 bytes
  // count.
  bytes[0] = static_cast<unsigned char>(std::min<std::size_t>(reported, 255));
  // The whole 256-byte buffer is copied only now, so *text is untouched on any failure above.
  std::copy(std::begin(bytes), std::end(bytes), std::begin(*text));
  return pf::noErr;
}

OSStatus SetPascalData(ControlRef control, ResType tag, pf::ConstStr255Param text, bool redraw) {
  if (!control || !text) return pf::paramErr;
  // The first byte is the length, so a text of length 5 sends five bytes starting at text + 1.
  const OSStatus status = pf::SetControlData(control, kMainPart, tag, text[0], text + 1);
  RedrawIf(control, status, redraw);
  return status;
}

OSStatus CopyStringData(ControlRef control, ResType tag, std::string* text) {
  if (!control || !text) return pf::paramErr;
  std::string copy;
  // The string object itself is the data, so its size is sizeof(std::string) and no size is asked
  // back.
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

// The value's bytes are sent as they are, sized by T; every fixed-size setter gets its
// null-control check here.
template <class T>
OSStatus SetFixedData(ControlRef control, ResType tag, const T& value) {
  if (!control) return pf::paramErr;
  return pf::SetControlData(control, kMainPart, tag, sizeof(T), &value);
}

template <class T>
OSStatus GetFixedData(ControlRef control, ResType tag, T* value) {
  if (!control || !value) return pf::paramErr;
  // Reading into a zeroed local keeps *value unchanged when the toolkit fails.
  T read{};
  const OSStatus status = pf::GetControlData(control, kMainPart, tag, sizeof(T), &read, nullptr);
  if (status == pf::noErr) *value = read;
  return status;
}

OSStatus SetKeyFilter(ControlRef control, ResType tag, pf::ControlKeyFilterUPP filter) {
  // A null filter is refused here; the control itself is checked inside SetFixedData.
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
  const OSStatus status =
      SetFixedData(edit_text, pf::kControlEditTextSelectionTag, pf::ControlEditTextSelectionRec{start, end});
  RedrawIf(edit_text, status, true);
  return status;
}
OSStatus GetEditTextSelection(ControlRef edit_text, std::int16_t* start, std::int16_t* end) {
  // Both outputs are checked before the toolkit is asked; the control is checked in GetFixedData.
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
  // The tag stores the opposite sense: determinate true writes 0, false writes 1.
  const std::uint8_t indeterminate = determinate ? 0 : 1;
  return SetFixedData(progress, pf::kControlProgressBarIndeterminateTag, indeterminate);
}
// Reads the same 'inde' flag that the setter writes, so the two round-trip.
OSStatus GetProgressIndicatorState(ControlRef progress, bool* determinate) {
  if (!determinate) return pf::paramErr;
  std::uint8_t indeterminate = 0;
  const OSStatus status = GetFixedData(progress, pf::kControlProgressBarIndeterminateTag, &indeterminate);
  if (status == pf::noErr) *determinate = indeterminate == 0;
  return status;
}

OSStatus SetPushButtonDefaultState(ControlRef push_button, bool is_default) {
  if (!push_button) return pf::paramErr;
  // The default button belongs to the window, so the button's owner is needed; a control without
  // one gives errInvalidWindowRef.
  pf::WindowRef window = pf::GetControlOwner(push_button);
  if (!window) return pf::errInvalidWindowRef;
  // Turning off passes null whichever button is the default, so it also clears another button's
  // default state.
  return pf::SetWindowDefaultButton(window, is_default ? push_button : nullptr);
}
// Reads the button's 'dflt' data: whether it is its window's default button now.
OSStatus GetPushButtonDefaultState(ControlRef push_button, bool* is_default) {
  if (!is_default) return pf::paramErr;
  std::uint8_t flag = 0;
  const OSStatus status = GetFixedData(push_button, pf::kControlPushButtonDefaultTag, &flag);
  // Any non-zero byte counts as default.
  if (status == pf::noErr) *is_default = flag != 0;
  return status;
}

// The handle is read as a raw pointer-sized value.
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
  // The date is dereferenced for its 28 bytes, so null is refused first.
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
