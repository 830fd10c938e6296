#pragma once
// The panes' controls: their contents, placing, menus, key filters and localised titles.
//
//   control data        typed GetControlData/SetControlData wrappers (texts, passwords, menus)
//   field text          a field's text in and out, check boxes, enabling
//   sub-controls        a group's control by number
//   placement           nib controls moved into the print dialog's user pane
//   lock icon           the padlock of a lock button
//   key filters         typing rules of digit and text fields
//   menus               popup menus made from UI lists
//   titles              localised titles; the colon rule
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ppd_access.h"
#include "platform/bundle/bundle.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/toolkit.h"

// Reading and writing control contents through the toolkit's control data, on the control's
// main part. Every accessor returns paramErr (-50) when the control or a needed argument is
// missing, and otherwise passes the toolkit's status through; nothing changes on failure.
// Setters with a `redraw` argument draw the control at once (Draw1Control) after a successful
// change when it is true.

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

// The texts of the panes' edit fields. Secret fields (PINs, passwords, user numbers) are password
// fields, whose real text only the password tags give; the others are plain edit texts.

namespace vantorel {

// The field's real text; empty when it cannot be read.
std::string FieldText(pf::ControlRef field);
// The same cut to its first `max_bytes` bytes (what a request or a store takes of it).
std::string FieldText(pf::ControlRef field, std::size_t max_bytes);
// Sets the field's text and redraws it.
void SetFieldText(pf::ControlRef field, const std::string& text);
// Characters of a UTF-8 text (a stray byte counts as one).
std::size_t CharacterCount(std::string_view text);
// The number of characters the field holds.
std::size_t FieldLength(pf::ControlRef field);

// A check box, radio button or lock button that is on (value 1 or more).
bool IsOn(pf::ControlRef control);
// Sets a check box or lock button so that its value-changed handlers run whatever its value was:
// an off value is set by setting on and then off.
void SetValueRunningHandlers(pf::ControlRef control, bool on);
// Dims (false) or activates (true) a control and everything inside it.
void EnableControl(pf::ControlRef control, bool enabled);

}  // namespace vantorel

// Finding a control among a group's own sub-controls by the number of its ControlID.

namespace vantorel {

// The first direct sub-control of `group` whose ControlID number is `number`, whatever its
// signature. errUnknownControl when none has it; paramErr without a group or output.
pf::OSStatus FindSubControlByNumber(pf::ControlRef group, std::int32_t number, pf::ControlRef* out);

}  // namespace vantorel

// Placing a nib's controls inside the print dialog's user pane. A pane builds its controls in a
// nib window, moves them into the user pane and then disposes of the window; the controls stay.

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

// Lock buttons: bevel buttons whose value 1 means locked, showing the system's padlock.

namespace vantorel {

// Shows the locked padlock ('macs' 'lock') when the button's value is 1, else the unlocked
// one ('ulck'), and redraws the button. Returns the status of the icon lookup (-50 without
// a button); the button keeps its icon when the lookup fails.
pf::OSStatus SetLockIconRef(pf::ControlRef lock_button);

}  // namespace vantorel

// What the panes' edit fields accept: reading a key or command event, and the rules that
// digit-only fields (PINs, user numbers, pass codes) share.

namespace vantorel {

inline constexpr char kBackspaceKey = 8;
inline constexpr char kLeftArrowKey = 28;
inline constexpr char kRightArrowKey = 29;
inline constexpr char kForwardDeleteKey = 127;

// A raw key down or key repeat event.
bool IsRawKeyEvent(pf::EventRef event);
// The character code of a raw key event; nullopt for any other event or without one.
std::optional<char> KeyEventCharCode(pf::EventRef event);
// A command-process event whose command is paste ('past').
bool IsPasteCommand(pf::EventRef event);

// Backspace, the left and right arrows and forward delete: editing keys that never add text.
bool IsEditingKey(char char_code);

// The digit field rule: editing keys pass; a digit passes while the field holds fewer than
// `max_length` characters; every other character (tab and return too) is dropped.
bool DigitFieldAcceptsKey(char char_code, std::size_t field_length, std::size_t max_length);

// The handler result for a digit field: noErr (drop) for a refused key and for paste,
// eventNotHandledErr (let it through) otherwise. A locked field drops every key.
pf::OSStatus FilterDigitFieldEvent(pf::EventRef event, std::size_t field_length, std::size_t max_length,
                                   bool field_locked);

}  // namespace vantorel

// Filling a popup button from a UI list.

// Replaces the popup's items with the choice texts of the list's first `count` entries, in order;
// an entry marked "ConflictTrue" gives a disabled item. The popup's range becomes 1..count and
// it shows item 1. *menu receives the popup's menu. Nothing happens when `menu`, the popup or
// the list is missing; a count beyond the list's end takes the whole list.
void MyMakeMenu(pf::MenuRef* menu, pf::ControlRef popup, const UIList* list, std::size_t count);

// Labelling controls with localised titles. A key is looked up in the pane bundle's default
// strings table, the key itself serving as fallback. A label that names a setting shows its
// title followed by one ":"; keys and PPD texts never hold that colon, so the helpers append it
// after the lookup and strip it from nib texts before using them as keys.
//
// The helpers return nothing: when the control, the bundle or the current text is missing the
// control keeps what it shows. Functions that hand out a new string return it by value (none
// when there is nothing to hand out).

// ---- static text ----
// text = localised key; redraws.
void SetStaticText(pf::ControlRef static_text, const pf::Bundle* bundle, std::string_view key);
// text = localised key + ":"; redraws.
void SetStaticTextTitle(pf::ControlRef static_text, const pf::Bundle* bundle, std::string_view key);
// The label's current text loses its last character (the nib's colon), the rest is looked up,
// and the label shows localised + ":". An empty label is left as it is.
void SetStaticTextTitle2(pf::ControlRef static_text, const pf::Bundle* bundle);
// The label's whole current text is the key; the localised text is shown unchanged.
void SetStaticTextLocalizeNoColon(pf::ControlRef static_text, const pf::Bundle* bundle);
// text = title + ":"; nothing when the control or the title is missing.
void SetStaticTextTitleWithColon(pf::ControlRef static_text, const std::string* title);
// text = the option's title + ":"; nothing for a missing or empty list.
void SetStaticTextTitleWithPPD(pf::ControlRef static_text, const UIList* list);
// A copy of the label's text without its last character; an empty label gives an empty string.
// None when the control or its text cannot be had.
std::optional<std::string> GetStaticTextTitleNoColon(pf::ControlRef static_text);

// ---- windows and control titles ----
void MySetWindowTitle(pf::WindowRef window, const pf::Bundle* bundle, std::string_view key);
void MySetWindowTitle2(pf::WindowRef window, const pf::Bundle* bundle);  // localises the current title
void MySetControlTitle(pf::ControlRef control, const pf::Bundle* bundle, std::string_view key);
void MySetControlTitle2(pf::ControlRef control, const pf::Bundle* bundle);  // localises the current title
void MySetControlTitleWithCFString(pf::ControlRef control, const std::string* title);
void MySetControlTitleWithPPD(pf::ControlRef control, const UIList* list);
// The option's title (entry 0's option text), owned by the list; nullptr for a missing or empty list.
const std::string* GetTitleStringFromPPD(const UIList* list);

// ---- edit text, tabs, menu items ----
void MySetEditText(pf::ControlRef edit_text, const pf::Bundle* bundle, std::string_view key);  // redraws
void MySetEditText2(pf::ControlRef edit_text, const pf::Bundle* bundle);  // localises the current text
// The tab numbered `tab` (1-based) gets the name = localised key (tab info record version 1, icon 0).
void MySetTabTitle(pf::ControlRef tab_control, std::int16_t tab, const pf::Bundle* bundle, std::string_view key);
void MySetMenuItemtext(pf::MenuRef menu, pf::MenuItemIndex item, const pf::Bundle* bundle, std::string_view key);

// ---- titles taken from a nib, localised ----
// The control's title, or its 'text' data when the title is empty (at most 255 bytes), read as
// ASCII, with one trailing ":" removed when present, localised. None for an empty text or one
// that is not ASCII.
std::optional<std::string> GetTitleStringFromNibWithLocalize(pf::ControlRef control, const pf::Bundle* bundle);
// The same from the static text's 'text' data alone.
std::optional<std::string> GetStaticTextTitleFromNibWithLocalize(pf::ControlRef static_text,
                                                                 const pf::Bundle* bundle);
