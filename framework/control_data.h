#pragma once
// Reading and writing control contents through the toolkit's control data, on the control's
// main part. Every accessor returns paramErr (-50) when the control or a needed argument is
// missing, and otherwise passes the toolkit's status through; nothing changes on failure.
// Setters with a `redraw` argument draw the control at once (Draw1Control) after a successful
// change when it is true.
#include <cstdint>
#include <string>

#include "platform/toolkit/toolkit.h"

// ---- edit text ('text', 'cfst', 'pass', 'pwcf', 'fltr', 'sele') ----
// Pascal-string forms move at most 255 bytes: a longer text gives its first 255 bytes.
pf::OSStatus GetEditTextText(pf::ControlRef edit_text, pf::Str255* text);
pf::OSStatus SetEditTextText(pf::ControlRef edit_text, pf::ConstStr255Param text, bool redraw);
pf::OSStatus CopyEditTextCFString(pf::ControlRef edit_text, std::string* text);
pf::OSStatus SetEditTextCFString(pf::ControlRef edit_text, const std::string* text, bool redraw);
pf::OSStatus GetEditTextPasswordText(pf::ControlRef password_text, pf::Str255* text);
pf::OSStatus SetEditTextPasswordText(pf::ControlRef password_text, pf::ConstStr255Param text, bool redraw);
pf::OSStatus CopyEditTextPasswordCFString(pf::ControlRef password_text, std::string* text);
pf::OSStatus SetEditTextPasswordCFString(pf::ControlRef password_text, const std::string* text, bool redraw);
pf::OSStatus SetEditTextKeyFilter(pf::ControlRef edit_text, pf::ControlKeyFilterUPP filter);
// Always redraws after a successful change.
pf::OSStatus SetEditTextSelection(pf::ControlRef edit_text, std::int16_t start, std::int16_t end);
pf::OSStatus GetEditTextSelection(pf::ControlRef edit_text, std::int16_t* start, std::int16_t* end);

// ---- static text ('text', 'cfst', 'thei') ----
pf::OSStatus GetStaticTextText(pf::ControlRef static_text, pf::Str255* text);
pf::OSStatus SetStaticTextText(pf::ControlRef static_text, pf::ConstStr255Param text, bool redraw);
pf::OSStatus CopyStaticTextCFString(pf::ControlRef static_text, std::string* text);
pf::OSStatus SetStaticTextCFString(pf::ControlRef static_text, const std::string* text, bool redraw);
pf::OSStatus GetStaticTextTextHeight(pf::ControlRef static_text, std::int16_t* height);

// ---- progress indicator ('inde') ----
// `determinate` true shows progress, false the indeterminate ("barber pole") form.
pf::OSStatus SetProgressIndicatorState(pf::ControlRef progress, bool determinate);
pf::OSStatus GetProgressIndicatorState(pf::ControlRef progress, bool* determinate);

// ---- push button (default button of its window) ----
// On makes the button its window's default button; off leaves the window without one.
pf::OSStatus SetPushButtonDefaultState(pf::ControlRef push_button, bool is_default);
pf::OSStatus GetPushButtonDefaultState(pf::ControlRef push_button, bool* is_default);

// ---- list box ('lhan', 'fltr'), icon ('trfm', 'algn'), clock ('date') ----
using ListHandle = void*;
pf::OSStatus GetListBoxListHandle(pf::ControlRef list_box, ListHandle* list);
pf::OSStatus SetListBoxKeyFilter(pf::ControlRef list_box, pf::ControlKeyFilterUPP filter);
pf::OSStatus SetIconControlTransform(pf::ControlRef icon, std::int16_t transform);
pf::OSStatus SetIconControlAlignment(pf::ControlRef icon, std::int16_t alignment);

// The clock's long date record: fourteen 16-bit fields, 28 bytes.
struct LongDateRec {
  std::int16_t era, year, month, day, hour, minute, second, dayOfWeek, dayOfYear, weekOfYear, pm, res1, res2,
      res3;
};
static_assert(sizeof(LongDateRec) == 28);
pf::OSStatus SetClockDateTime(pf::ControlRef clock, const LongDateRec* date);
pf::OSStatus GetClockDateTime(pf::ControlRef clock, LongDateRec* date);

// ---- popup button ('mhan') ----
pf::OSStatus GetPopupButtonMenuRef(pf::ControlRef popup, pf::MenuRef* menu);
// Fits the popup's range to its menu: 1..n for n items, 0..0 for an empty menu. Returns the
// status of reading the menu.
pf::OSStatus SyncPopupButtonToMenu(pf::ControlRef popup);
