#pragma once
// The controls interface the panes use, with the original toolkit's names. Handles are plain
// pointers into the model of control.h; a handle of a disposed control is refused
// (controlHandleInvalidErr, or a zero/empty answer), never dereferenced.
//
// Control data (GetControlData/SetControlData) moves raw bytes, part 0 unless stated:
//   'text'  static/edit text: the text's UTF-8 bytes as stored (no terminator). Getting copies
//           min(size, length) bytes and reports the full length; on a password field 'text'
//           gives one bullet (U+2022) per character and setting it sets the password.
//   'cfst'  static/edit text: buffer is a std::string (size sizeof(std::string)).
//   'pass'  password edit text: the password's bytes, as 'text'.
//   'pwcf'  password edit text: a std::string, as 'cfst'.
//   'fltr'  edit/password text: a ControlKeyFilterUPP (size sizeof(ControlKeyFilterUPP)).
//   'sele'  edit/password text: ControlEditTextSelectionRec (character offsets).
//   'thei'  static text: std::int16_t height of the text (16 per line).
//   'inde'  progress indicator: one byte, non-zero for indeterminate.
//   'mhan'  popup button: its MenuRef (get only).
//   'tabi'  tab: ControlTabInfoRecV1 of the tab numbered by the part (1..n).
//   'cont'  bevel button: ControlButtonContentInfo; image view: the same, image content.
//   'font'  any control: ControlFontStyleRec.
//   'dflt'  push button: one byte, non-zero when it is its window's default button.
// Other tags, or a tag the kind does not have, give errDataNotSupported; a wrong size for a
// fixed-size tag gives errDataSizeMismatch.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/toolkit/control.h"
#include "platform/toolkit/types.h"

namespace pf {

constexpr ResType kControlEditTextTextTag = FourCC("text");
constexpr ResType kControlEditTextCFStringTag = FourCC("cfst");
constexpr ResType kControlStaticTextTextTag = FourCC("text");
constexpr ResType kControlStaticTextCFStringTag = FourCC("cfst");
constexpr ResType kControlEditTextPasswordTag = FourCC("pass");
constexpr ResType kControlEditTextPasswordCFStringTag = FourCC("pwcf");
constexpr ResType kControlEditTextKeyFilterTag = FourCC("fltr");
constexpr ResType kControlEditTextSelectionTag = FourCC("sele");
constexpr ResType kControlStaticTextTextHeightTag = FourCC("thei");
constexpr ResType kControlProgressBarIndeterminateTag = FourCC("inde");
constexpr ResType kControlPopupButtonMenuRefTag = FourCC("mhan");
constexpr ResType kControlPopupButtonMenuHandleTag = FourCC("mhan");
constexpr ResType kControlTabInfoTag = FourCC("tabi");
constexpr ResType kControlBevelButtonContentTag = FourCC("cont");
constexpr ResType kControlImageViewContentTag = FourCC("cont");
constexpr ResType kControlFontStyleTag = FourCC("font");
constexpr ResType kControlPushButtonDefaultTag = FourCC("dflt");
// Tags of kinds this toolkit does not have (list box, icon, clock): always errDataNotSupported.
constexpr ResType kControlListBoxListHandleTag = FourCC("lhan");
constexpr ResType kControlListBoxKeyFilterTag = FourCC("fltr");
constexpr ResType kControlIconTransformTag = FourCC("trfm");
constexpr ResType kControlIconAlignmentTag = FourCC("algn");
constexpr ResType kControlClockLongDateTag = FourCC("date");

constexpr ControlPartCode kControlEntireControl = 0;
constexpr ControlPartCode kControlEditTextPart = 5;

// ---- creation and the tree ----
// Builds `spec` (and its sub-controls) inside `parent`; spec bounds are relative to the
// parent's top-left corner.
OSStatus CreateControlFromSpec(ControlRef parent, const ControlSpec& spec, ControlRef* out);
// A user pane (or any kind) in the window's root control; bounds in window coordinates.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, std::uint32_t features, ControlRef* out);
void DisposeControl(ControlRef control);  // the control and everything inside it

OSStatus GetRootControl(WindowRef window, ControlRef* out);
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* out);  // errUnknownControl
OSStatus HIViewFindByID(ControlRef start, const ControlID& id, ControlRef* out);  // start and below
OSStatus GetControlID(ControlRef control, ControlID* out);
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlKind(ControlRef control, ControlKind* out);
OSStatus CountSubControls(ControlRef control, std::uint16_t* out);
OSStatus GetIndexedSubControl(ControlRef control, std::uint16_t index, ControlRef* out);  // 1-based
OSStatus GetSuperControl(ControlRef control, ControlRef* out);
WindowRef GetControlOwner(ControlRef control);
// Moves `control` (with what it holds) into `container`, which then owns it. Keyboard focus and
// default/cancel buttons of the old window that lie in the moved tree are cleared there.
OSStatus EmbedControl(ControlRef control, ControlRef container);

// ---- values ----
// SetControlValue clamps to the range and fires 'cntl' 151 when the value changed, also when a
// pane sets it. Changing the range clamps the value the same way.
std::int32_t GetControlValue(ControlRef control);
void SetControlValue(ControlRef control, std::int32_t value);
std::int32_t GetControlMinimum(ControlRef control);
void SetControlMinimum(ControlRef control, std::int32_t minimum);
std::int32_t GetControlMaximum(ControlRef control);
void SetControlMaximum(ControlRef control, std::int32_t maximum);
inline std::int32_t GetControl32BitValue(ControlRef c) { return GetControlValue(c); }
inline void SetControl32BitValue(ControlRef c, std::int32_t v) { SetControlValue(c, v); }
inline std::int32_t GetControl32BitMinimum(ControlRef c) { return GetControlMinimum(c); }
inline void SetControl32BitMinimum(ControlRef c, std::int32_t v) { SetControlMinimum(c, v); }
inline std::int32_t GetControl32BitMaximum(ControlRef c) { return GetControlMaximum(c); }
inline void SetControl32BitMaximum(ControlRef c, std::int32_t v) { SetControlMaximum(c, v); }

// ---- titles ----
OSStatus SetControlTitleWithCFString(ControlRef control, const std::string& title);
OSStatus CopyControlTitleAsCFString(ControlRef control, std::string* out);
void GetControlTitle(ControlRef control, Str255 out);        // Pascal string, at most 255 bytes
void SetControlTitle(ControlRef control, ConstStr255Param title);

// ---- control data ----
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, std::size_t buffer_size,
                        void* buffer, std::size_t* actual_size);
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, std::size_t size,
                        const void* data);
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tag, std::size_t* out);

// ---- highlight, visibility, bounds ----
// 0 activates, 255 dims; dimming a control dims everything inside it. GetControlHilite
// answers 255 for a control inside a dimmed embedder.
void HiliteControl(ControlRef control, ControlPartCode part);
ControlPartCode GetControlHilite(ControlRef control);
bool IsControlActive(ControlRef control);  // not dimmed, itself or through an embedder
bool IsControlEnabled(ControlRef control);
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
OSStatus SetControlVisibility(ControlRef control, bool visible, bool draw);
bool IsControlVisible(ControlRef control);  // it and every embedder visible

// Bounds are window coordinates. Moving a control's top-left moves everything inside it by the
// same offset; a change of size alone leaves the sub-controls where they are.
Rect* GetControlBounds(ControlRef control, Rect* out);
void SetControlBounds(ControlRef control, const Rect* bounds);
void MoveControl(ControlRef control, std::int16_t h, std::int16_t v);  // top-left to (h, v)
void SizeControl(ControlRef control, std::int16_t width, std::int16_t height);

// ---- odds and ends ----
void SetControlReference(ControlRef control, SRefCon data);
SRefCon GetControlReference(ControlRef control);
void SetControlAction(ControlRef control, ControlActionUPP action);
ControlActionUPP GetControlAction(ControlRef control);
OSStatus SetControlCommandID(ControlRef control, std::uint32_t command);
OSStatus GetControlCommandID(ControlRef control, std::uint32_t* out);
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);
OSStatus GetControlFontStyle(ControlRef control, ControlFontStyleRec* out);
// Sends 'cntl' 4 with a fresh DrawContext; what the handlers drew becomes the control's drawing.
void Draw1Control(ControlRef control);
OSStatus SetBevelButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content);
OSStatus GetBevelButtonContentInfo(ControlRef control, ControlButtonContentInfo* out);
MenuRef GetControlPopupMenuHandle(ControlRef control);
inline MenuRef GetControlPopupMenuRef(ControlRef control) { return GetControlPopupMenuHandle(control); }
OSStatus HIImageViewSetImage(ControlRef image_view, ImageRef image);
ImageRef HIImageViewGetImage(ControlRef image_view);

// ---- keyboard focus (edit and password text only) ----
using ControlFocusPart = ControlPartCode;
constexpr ControlFocusPart kControlFocusNoPart = 0;
constexpr ControlFocusPart kControlFocusNextPart = -1;
constexpr ControlFocusPart kControlFocusPrevPart = -2;
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* out);
OSStatus ClearKeyboardFocus(WindowRef window);
OSStatus AdvanceKeyboardFocus(WindowRef window);
OSStatus ReverseKeyboardFocus(WindowRef window);

}  // namespace pf
