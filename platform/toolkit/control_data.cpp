// Control data: the tagged contents of controls, as raw bytes (see controls.h for the tags).
#include <algorithm>
#include <cstring>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/toolkit_internal.h"
#include "platform/toolkit/windows.h"

namespace pf {
namespace {

ControlState& S(Control* c) { return ControlAccess::S(c); }

bool IsEdit(const Control* c) {
  return c->kind() == ControlKind::kEditText || c->kind() == ControlKind::kPasswordEditText;
}
// Static text also answers the text tags, but not selection or key filter, which IsEdit limits to
// the edit kinds.
bool IsText(const Control* c) { return IsEdit(c) || c->kind() == ControlKind::kStaticText; }
bool IsPassword(const Control* c) { return c->kind() == ControlKind::kPasswordEditText; }

// Appends one copy of a fixed three-byte sequence per character of text, not per byte, so a
// 4-character password gives 12 bytes.
std::string Bullets(const std::string& text) {
  std::string out;
  for (std::size_t i = detail::CharCount(text); i > 0; --i) out += "\xE2\x80\xA2";
  return out;
}

// The text a tag shows: a password field masks it under 'text'/'cfst'.
const std::string* ReadableText(Control* c, ResType tag, std::string* scratch) {
  const bool plain = tag == kControlEditTextTextTag || tag == kControlEditTextCFStringTag;
  const bool secret = tag == kControlEditTextPasswordTag || tag == kControlEditTextPasswordCFStringTag;
  // Plain tags on a password field return the masked copy kept in the caller's scratch, so the
  // pointer is only usable while scratch lives.
  if (plain && IsText(c)) {
    if (!IsPassword(c)) return &c->text();
    *scratch = Bullets(c->text());
    return scratch;
  }
  // The password tags return the real text, and only on password fields.
  if (secret && IsPassword(c)) return &c->text();
  // GetControlData calls Supports first, and Supports admits only the tag and kind pairs answered
  // above, so it never receives null here.
  return nullptr;
}

// The byte tags move raw text bytes with no terminator. Their size is the byte count, which
// varies.
bool IsBytesTag(ResType tag) { return tag == kControlEditTextTextTag || tag == kControlEditTextPasswordTag; }

// Fixed sizes of the record tags; 0 for tags whose size varies.
std::size_t FixedSize(const Control* c, ResType tag) {
  // The CFString tags transfer a whole std::string object, not its bytes, so the buffer must hold
  // a constructed std::string.
  if (tag == kControlEditTextCFStringTag || tag == kControlEditTextPasswordCFStringTag) return sizeof(std::string);
  if (tag == kControlEditTextKeyFilterTag) return sizeof(ControlKeyFilterUPP);
  if (tag == kControlEditTextSelectionTag) return sizeof(ControlEditTextSelectionRec);
  if (tag == kControlStaticTextTextHeightTag) return sizeof(std::int16_t);
  // The indeterminate flag and the push-button default flag are single bytes, where 0 means off.
  if (tag == kControlProgressBarIndeterminateTag) return 1;
  if (tag == kControlPopupButtonMenuRefTag) return sizeof(MenuRef);
  if (tag == kControlTabInfoTag) return sizeof(ControlTabInfoRecV1);
  if (tag == FourCC("cont")) return sizeof(ControlButtonContentInfo);
  if (tag == kControlFontStyleTag) return sizeof(ControlFontStyleRec);
  if (tag == kControlPushButtonDefaultTag) return 1;
  (void)c;
  return 0;
}

// Whether the control's kind has the tag at all.
bool Supports(const Control* c, ResType tag) {
  const ControlKind k = c->kind();
  if (tag == kControlEditTextTextTag || tag == kControlEditTextCFStringTag) return IsText(c);
  if (tag == kControlEditTextPasswordTag || tag == kControlEditTextPasswordCFStringTag) return IsPassword(c);
  if (tag == kControlEditTextKeyFilterTag || tag == kControlEditTextSelectionTag) return IsEdit(c);
  if (tag == kControlStaticTextTextHeightTag) return k == ControlKind::kStaticText;
  if (tag == kControlProgressBarIndeterminateTag) return k == ControlKind::kProgressIndicator;
  if (tag == kControlPopupButtonMenuRefTag) return k == ControlKind::kPopupButton;
  if (tag == kControlTabInfoTag) return k == ControlKind::kTab;
  if (tag == FourCC("cont")) return k == ControlKind::kBevelButton || k == ControlKind::kImageView;
  // Font style is answered for every kind.
  if (tag == kControlFontStyleTag) return true;
  if (tag == kControlPushButtonDefaultTag) return k == ControlKind::kPushButton;
  // Unknown tags are unsupported on every kind, which gives errDataNotSupported.
  return false;
}

// Stores the text, cuts it at a whole character if it exceeds the limit, and puts the caret at the
// end.
void SetText(Control* c, std::string text) {
  auto& s = S(c);
  s.text = std::move(text);
  s.text_chars = detail::CharCount(s.text);
  if (s.text_chars > kMaxEditTextChars) {
    s.text.resize(detail::ByteOffset(s.text, kMaxEditTextChars));
    s.text_chars = kMaxEditTextChars;
  }
  // The caret goes after the last kept character, so the selection never points past the text.
  s.selection.selStart = s.selection.selEnd = static_cast<std::int16_t>(s.text_chars);
  detail::NotifyControl(c, ControlChange::kText);
}

// 16 units per line, where lines are newlines plus one: "a\nb" gives 32. Capped at 0x7FFF so the
// int16 cannot overflow.
std::int16_t TextHeight(const std::string& text) {
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  return static_cast<std::int16_t>(std::min<long>(16 * lines, 0x7FFF));
}

// Copies byte-wise, so the buffer needs no alignment. Callers have already checked that
// buffer_size equals sizeof(T).
template <class T>
void Put(void* buffer, const T& value) {
  std::memcpy(buffer, &value, sizeof(T));
}

}  // namespace

// A null buffer turns GetControlData into a pure size query.
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tag, std::size_t* out) {
  return GetControlData(control, part, tag, 0, nullptr, out);
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, std::size_t buffer_size,
                        void* buffer, std::size_t* actual_size) {
  // Checks run in order: null handle, then validity, then support for the tag on this kind.
  if (!control) return paramErr;
  if (!IsValidControlHandle(control)) return controlHandleInvalidErr;
  if (!Supports(control, tag)) return errDataNotSupported;

  if (IsBytesTag(tag)) {
    std::string scratch;
    const std::string* text = ReadableText(control, tag, &scratch);
    // The full byte size is reported even when the buffer is smaller, so callers can detect
    // truncation. A 10-byte text into a 4-byte buffer copies 4 bytes and reports 10.
    if (actual_size) *actual_size = text->size();
    if (buffer) std::memcpy(buffer, text->data(), std::min(buffer_size, text->size()));
    return noErr;
  }

  const std::size_t size = FixedSize(control, tag);
  if (actual_size) *actual_size = size;
  if (!buffer) return noErr;  // a size query
  // Record tags need the exact size, so a larger buffer is also rejected.
  if (buffer_size != size) return errDataSizeMismatch;

  if (tag == kControlEditTextCFStringTag || tag == kControlEditTextPasswordCFStringTag) {
    std::string scratch;
    *static_cast<std::string*>(buffer) = *ReadableText(control, tag, &scratch);
  } else if (tag == kControlEditTextKeyFilterTag) {
    Put(buffer, control->key_filter());
  } else if (tag == kControlEditTextSelectionTag) {
    Put(buffer, control->selection());
  } else if (tag == kControlStaticTextTextHeightTag) {
    // The height is computed from the current text on each read, not stored.
    Put(buffer, TextHeight(control->text()));
  } else if (tag == kControlProgressBarIndeterminateTag) {
    *static_cast<std::uint8_t*>(buffer) = control->indeterminate() ? 1 : 0;
  } else if (tag == kControlPopupButtonMenuRefTag) {
    Put(buffer, control->menu());
  } else if (tag == kControlTabInfoTag) {
    // Tab parts are 1-based: part 1 reads tabs()[0]. Part 0, or a part past the last tab, gives
    // errInvalidPartCode.
    if (part < 1 || static_cast<std::size_t>(part) > control->tabs().size()) return errInvalidPartCode;
    *static_cast<ControlTabInfoRecV1*>(buffer) = control->tabs()[part - 1];
  } else if (tag == FourCC("cont")) {
    auto* info = static_cast<ControlButtonContentInfo*>(buffer);
    // An image view reports its image as CGImage content with an empty icon, built on each read. A
    // bevel button returns the content it stored.
    if (control->kind() == ControlKind::kImageView) {
      *info = ControlButtonContentInfo{kControlContentCGImageRef, IconRef{}, control->image()};
    } else {
      *info = control->content();
    }
  } else if (tag == kControlFontStyleTag) {
    *static_cast<ControlFontStyleRec*>(buffer) = control->font_style();
  } else if (tag == kControlPushButtonDefaultTag) {
    // The default flag is derived from the window's default button, not stored. A control without
    // a window reads 0.
    Window* w = control->window();
    *static_cast<std::uint8_t*>(buffer) = (w && w->default_button() == control) ? 1 : 0;
  }
  return noErr;
}

OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, std::size_t size,
                        const void* data) {
  if (!control) return paramErr;
  if (!IsValidControlHandle(control)) return controlHandleInvalidErr;
  if (!Supports(control, tag)) return errDataNotSupported;
  // Null data is accepted only with size 0, which for the byte tags clears the text.
  if (!data && size > 0) return paramErr;

  if (IsBytesTag(tag)) {
    // Exactly size bytes are taken, embedded zero bytes included. SetText then cuts the text to
    // the character limit.
    SetText(control, std::string(static_cast<const char*>(data), size));
    return noErr;
  }
  // Every supported record tag has a nonzero fixed size, so size 0 is rejected here as well.
  if (size != FixedSize(control, tag) || !data) return errDataSizeMismatch;

  if (tag == kControlEditTextCFStringTag || tag == kControlEditTextPasswordCFStringTag) {
    SetText(control, *static_cast<const std::string*>(data));
  } else if (tag == kControlEditTextKeyFilterTag) {
    std::memcpy(&S(control).key_filter, data, size);
  } else if (tag == kControlEditTextSelectionTag) {
    ControlEditTextSelectionRec sel;
    std::memcpy(&sel, data, size);
    const auto length = static_cast<std::int16_t>(S(control).text_chars);
    // Out-of-range ends mean "to the end", as the original toolkit's 32767.
    sel.selStart = (sel.selStart < 0 || sel.selStart > length) ? length : sel.selStart;
    sel.selEnd = (sel.selEnd < 0 || sel.selEnd > length) ? length : sel.selEnd;
    // With 5 characters, {-1, 3} becomes {5, 3} after clamping and is swapped to {3, 5}.
    if (sel.selEnd < sel.selStart) std::swap(sel.selStart, sel.selEnd);
    S(control).selection = sel;
    detail::NotifyControl(control, ControlChange::kText);
  } else if (tag == kControlProgressBarIndeterminateTag) {
    // Any nonzero byte turns the flag on.
    S(control).indeterminate = *static_cast<const std::uint8_t*>(data) != 0;
    detail::NotifyControl(control, ControlChange::kIndeterminate);
  } else if (tag == kControlPopupButtonMenuRefTag) {
    return errDataNotSupported;  // a popup keeps the menu it was made with
  } else if (tag == kControlTabInfoTag) {
    if (part < 1 || static_cast<std::size_t>(part) > control->tabs().size()) return errInvalidPartCode;
    // Replaces one tab record in place, with the same 1-based numbering as GetControlData.
    S(control).tabs[part - 1] = *static_cast<const ControlTabInfoRecV1*>(data);
    detail::NotifyControl(control, ControlChange::kTabs);
  } else if (tag == FourCC("cont")) {
    const auto* info = static_cast<const ControlButtonContentInfo*>(data);
    // Delegates so the kind check and notification stay in one place. An image view takes only
    // imageRef and ignores the other fields.
    if (control->kind() == ControlKind::kImageView) return HIImageViewSetImage(control, info->imageRef);
    return SetBevelButtonContentInfo(control, info);
  } else if (tag == kControlFontStyleTag) {
    return SetControlFontStyle(control, static_cast<const ControlFontStyleRec*>(data));
  } else if (tag == kControlPushButtonDefaultTag) {
    Window* w = control->window();
    // Without a window, the flag can be neither set nor cleared.
    if (!w) return errUnknownControl;
    const bool on = *static_cast<const std::uint8_t*>(data) != 0;
    if (on) return SetWindowDefaultButton(w, control);
    // Turning the flag off clears the window's default only when this control holds it. Otherwise
    // nothing changes.
    if (w->default_button() == control) return SetWindowDefaultButton(w, nullptr);
  }
  return noErr;
}

}  // namespace pf
