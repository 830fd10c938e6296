// The controls interface: tree, values, titles, highlight, visibility, bounds, focus.
#include "platform/toolkit/controls.h"

#include <algorithm>
#include <cstring>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

using detail::NotifyControl;
using detail::NotifyControlTree;

ControlState& S(Control* c) { return ControlAccess::S(c); }
bool Valid(const Control* c) { return IsValidControlHandle(c); }
bool IsEditKind(const Control* c) {
  return c->kind() == ControlKind::kEditText || c->kind() == ControlKind::kPasswordEditText;
}

// Returns the 1-based position of the button among its radio-button siblings only, skipping other
// kinds. In [radio, text, radio], the second radio is 2. It returns 0 if the button is not found.
// The button must have a parent.
int RadioIndex(const Control* button) {
  int index = 0;
  for (const auto& c : button->parent()->children()) {
    if (c->kind() == ControlKind::kRadioButton) {
      ++index;
      if (c.get() == button) return index;
    }
  }
  return 0;
}

// Buttons of a radio group show the group's value; no events of their own.
void SyncRadioButtons(Control* group) {
  int index = 0;
  for (auto& c : S(group).children) {
    if (c->kind() != ControlKind::kRadioButton) continue;
    // The button whose index equals the group value gets 1 and every other button gets 0, so a
    // group value of 0 clears all of them.
    const std::int32_t v = (++index == group->value()) ? 1 : 0;
    if (c->value() != v) {
      // The state is written directly, not through ChangeValue, so this does not recurse into the
      // group and the buttons fire no value-changed events.
      S(c.get()).value = v;
      NotifyControl(c.get(), ControlChange::kValue);
    }
  }
}

// Recounts the buttons after a tree change. The maximum becomes the button count, and a value past
// it falls to 0: removing the third of three buttons while it is chosen clears the choice. The
// minimum is left unchanged. Null and non-group controls are ignored.
void RefreshRadioGroup(Control* group) {
  if (!group || group->kind() != ControlKind::kRadioGroup) return;
  std::int32_t count = 0;
  for (const auto& c : group->children()) count += c->kind() == ControlKind::kRadioButton;
  S(group).maximum = count;
  if (group->value() > count) S(group).value = 0;
  SyncRadioButtons(group);
  NotifyControl(group, ControlChange::kValue);
}

void ChangeValue(Control* c, std::int32_t value) {
  auto& s = S(c);
  // Clamps to the range: with minimum 0 and maximum 1, a value of 5 becomes 1. If the minimum
  // exceeds the maximum, the result is the minimum.
  value = std::max(s.minimum, std::min(value, s.maximum));
  // An unchanged value sends no notification and no event.
  if (value == s.value) return;
  Control* parent = c->parent();
  if (c->kind() == ControlKind::kRadioButton && parent && parent->kind() == ControlKind::kRadioGroup) {
    // The group owns the choice: it changes and fires, its buttons follow.
    const int index = RadioIndex(c);
    // Turning a button on selects its index. Turning it off clears the group only if this button
    // was the chosen one. The group clamps to its maximum, which RefreshRadioGroup keeps at the
    // button count.
    if (value != 0) ChangeValue(parent, index);
    else if (parent->value() == index) ChangeValue(parent, 0);
    return;
  }
  s.value = value;
  // A group updates its buttons before notifying and firing, so handlers see the buttons already
  // matching.
  if (c->kind() == ControlKind::kRadioGroup) SyncRadioButtons(c);
  NotifyControl(c, ControlChange::kValue);
  // The event is sent last, after state and notification, because its handlers may dispose the
  // control.
  detail::SendControlEvent(c, kEventControlValueFieldChanged);
}

template <class F>
void Walk(Control* c, const F& f) {
  // Pre-order and depth-first: each control comes before its children, and children come in order.
  // The callback must not add or remove children, because Walk is iterating those vectors.
  f(c);
  for (auto& child : S(c).children) Walk(child.get(), f);
}

// Shifts the control and every descendant by dv rows and dh columns, truncated to 16 bits. Top 10
// with dv 5 becomes 15.
void OffsetTree(Control* c, int dv, int dh) {
  Walk(c, [&](Control* x) {
    auto& r = S(x).bounds;
    r.top = static_cast<std::int16_t>(r.top + dv);
    r.bottom = static_cast<std::int16_t>(r.bottom + dv);
    r.left = static_cast<std::int16_t>(r.left + dh);
    r.right = static_cast<std::int16_t>(r.right + dh);
  });
}

// Clears the window's focus when it lies in the subtree, the subtree's root included.
void ClearFocusInside(Control* subtree) {
  Window* w = subtree->window();
  if (w && w->focus() && detail::IsInside(subtree, w->focus())) {
    WindowAccess::S(w).focus = nullptr;
    detail::NotifyWindow(w, WindowChange::kFocus);
  }
}

bool CanTakeFocus(const Control* c) { return IsEditKind(c) && c->visible() && !c->dimmed(); }

// Collects the focusable edit fields in tree order, which defines the Tab order.
std::vector<Control*> FocusChain(Window* w) {
  std::vector<Control*> chain;
  Walk(w->root(), [&](Control* c) {
    if (CanTakeFocus(c)) chain.push_back(c);
  });
  return chain;
}

OSStatus MoveFocus(WindowRef window, bool forward) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  const auto chain = FocusChain(window);
  if (chain.empty()) return errCouldntSetFocus;
  // With the chain [A, B, C] and focus on C, forward wraps to A. With no focus in the chain,
  // forward starts at A and backward at C.
  auto it = std::find(chain.begin(), chain.end(), window->focus());
  Control* next;
  if (it == chain.end()) next = forward ? chain.front() : chain.back();
  else if (forward) next = (it + 1 == chain.end()) ? chain.front() : *(it + 1);
  else next = (it == chain.begin()) ? chain.back() : *(it - 1);
  return SetKeyboardFocus(window, next, kControlFocusNextPart);
}

}  // namespace

namespace detail {

// Builds a control event with the control and part, dispatches it to the control and returns the
// dispatch status.
OSStatus SendControlEvent(Control* control, EventKind kind, ControlPartCode part) {
  Event event(kEventClassControl, kind);
  event.Set(kEventParamDirectObject, typeControlRef, control);
  event.Set(kEventParamControlPart, typeControlPartCode, part);
  return Dispatch(event, control);
}

OSStatus SendCommand(EventTarget* target, std::uint32_t command) {
  Event event(kEventClassCommand, kEventCommandProcess);
  HICommand hc;
  hc.commandID = command;
  // Only the command ID is set on the HICommand before it is dispatched to the target.
  event.Set(kEventParamDirectObject, typeHICommand, hc);
  return Dispatch(event, target);
}

OSStatus DispatchDraw(Event& event, Control* control) {
  DrawContext own;
  DrawContext* context = nullptr;
  // A missing or null context is replaced by a local one stored into the event, so draw handlers
  // always find a context to record into.
  if (!event.Get(kEventParamCGContextRef, &context) || !context) {
    context = &own;
    event.Set(kEventParamCGContextRef, typeCGContextRef, context);
  }
  const auto alive = control->lifetime();
  const OSStatus status = Dispatch(event, control);
  // Handlers may dispose the control, so the recorded ops are stored only if it survived.
  if (!alive.expired()) {
    S(control).drawing = context->ops();
    NotifyControl(control, ControlChange::kDrawn);
  }
  return status;
}

// Drops the window's references to focus, default button and cancel button when they lie in the
// subtree. Only the first two send notifications. A null window does nothing.
void ForgetSubtreeInWindow(Window* window, const Control* subtree) {
  if (!window) return;
  auto& ws = WindowAccess::S(window);
  if (ws.focus && IsInside(subtree, ws.focus)) {
    ws.focus = nullptr;
    NotifyWindow(window, WindowChange::kFocus);
  }
  if (ws.default_button && IsInside(subtree, ws.default_button)) {
    ws.default_button = nullptr;
    NotifyWindow(window, WindowChange::kDefaultButton);
  }
  if (ws.cancel_button && IsInside(subtree, ws.cancel_button)) ws.cancel_button = nullptr;
}

}  // namespace detail

// ---- creation and the tree ----

OSStatus CreateControlFromSpec(ControlRef parent, const ControlSpec& spec, ControlRef* out) {
  if (!Valid(parent)) return controlHandleInvalidErr;
  // Only embedder kinds can hold children.
  if (!IsEmbedderKind(parent->kind())) return errControlIsNotEmbedder;
  auto built = detail::BuildControl(spec, parent, parent->bounds().top, parent->bounds().left, parent->window());
  // A failed build is also reported as errControlIsNotEmbedder.
  if (!built) return errControlIsNotEmbedder;
  Control* control = detail::Adopt(parent, std::move(built));
  // The group is refreshed after adoption, so a new radio button raises the group's maximum.
  RefreshRadioGroup(parent);
  // The created notification covers the whole new subtree and is sent once the tree is complete.
  NotifyControlTree(control, ControlChange::kCreated);
  if (out) *out = control;
  return noErr;
}

// The control goes into the window's root control, and the third argument is ignored.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, std::uint32_t, ControlRef* out) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  if (!bounds) return paramErr;
  ControlSpec spec;
  spec.kind = ControlKind::kUserPane;
  spec.bounds = *bounds;
  return CreateControlFromSpec(window->root(), spec, out);
}

void DisposeControl(ControlRef control) {
  // Invalid handles are ignored.
  if (!Valid(control) || !control->parent()) return;  // a root control goes with its window
  // The front end hears of the disposal while the control is still in the tree. It may dispose the
  // control itself, so validity is checked again.
  CurrentFrontEnd().ControlDisposing(control);
  if (!Valid(control)) return;
  // The window's references are cleared before the control is destroyed, so focus and the default
  // button never point at it.
  detail::ForgetSubtreeInWindow(control->window(), control);
  Control* parent = control->parent();
  auto& siblings = S(parent).children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == control; });
  // The control is taken out of the sibling list before it is destroyed.
  std::unique_ptr<Control> doomed = std::move(*it);
  siblings.erase(it);
  doomed.reset();
  // The parent is recounted, which matters when it is a radio group.
  RefreshRadioGroup(parent);
}

OSStatus GetRootControl(WindowRef window, ControlRef* out) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->root();
  return noErr;
}

// Searches start and its descendants in pre-order. The first match wins, so with duplicate IDs the
// earliest in tree order is returned.
OSStatus HIViewFindByID(ControlRef start, const ControlID& id, ControlRef* out) {
  if (!Valid(start)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  Control* found = nullptr;
  Walk(start, [&](Control* c) {
    if (!found && c->id() == id) found = c;
  });
  if (!found) return errUnknownControl;
  *out = found;
  return noErr;
}

OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* out) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  if (!id || !out) return paramErr;
  return HIViewFindByID(window->root(), *id, out);
}

OSStatus GetControlID(ControlRef control, ControlID* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  *out = control->id();
  return noErr;
}

OSStatus SetControlID(ControlRef control, const ControlID* id) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!id) return paramErr;
  S(control).id = *id;
  return noErr;
}

OSStatus GetControlKind(ControlRef control, ControlKind* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  *out = control->kind();
  return noErr;
}

// Counts direct children only, truncated to 16 bits.
OSStatus CountSubControls(ControlRef control, std::uint16_t* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  if (!IsEmbedderKind(control->kind())) return errControlIsNotEmbedder;
  *out = static_cast<std::uint16_t>(control->children().size());
  return noErr;
}

OSStatus GetIndexedSubControl(ControlRef control, std::uint16_t index, ControlRef* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  if (!IsEmbedderKind(control->kind())) return errControlIsNotEmbedder;
  // The index is 1-based: 1 is the first child.
  if (index < 1 || index > control->children().size()) return paramErr;
  *out = control->children()[index - 1].get();
  return noErr;
}

OSStatus GetSuperControl(ControlRef control, ControlRef* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  // A root control has no parent and gives errUnknownControl.
  if (!control->parent()) return errUnknownControl;
  *out = control->parent();
  return noErr;
}

// Returns null for an invalid handle.
WindowRef GetControlOwner(ControlRef control) { return Valid(control) ? control->window() : nullptr; }

OSStatus EmbedControl(ControlRef control, ControlRef container) {
  if (!Valid(control) || !Valid(container)) return controlHandleInvalidErr;
  if (!control->parent()) return errCantEmbedRoot;
  // A container inside the control, or the control itself, would make a cycle.
  if (detail::IsInside(control, container)) return errCantEmbedIntoSelf;
  if (!IsEmbedderKind(container->kind())) return errControlIsNotEmbedder;
  Control* old_parent = control->parent();
  // Re-embedding into the current parent changes nothing: no reorder and no notification.
  if (old_parent == container) return noErr;
  Window* old_window = control->window();
  // Only a move to another window drops the old window's focus and button references. Within one
  // window they stay.
  if (old_window != container->window()) detail::ForgetSubtreeInWindow(old_window, control);
  auto& siblings = S(old_parent).children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == control; });
  std::unique_ptr<Control> moving = std::move(*it);
  siblings.erase(it);
  detail::Adopt(container, std::move(moving));
  // Both the old and new parents are recounted, in case either is a radio group.
  RefreshRadioGroup(old_parent);
  RefreshRadioGroup(container);
  NotifyControlTree(control, ControlChange::kEmbedding);
  return noErr;
}

// ---- values ----

std::int32_t GetControlValue(ControlRef control) { return Valid(control) ? control->value() : 0; }
// An invalid handle reads 0, the same as a real 0.
std::int32_t GetControlMinimum(ControlRef control) { return Valid(control) ? control->minimum() : 0; }
std::int32_t GetControlMaximum(ControlRef control) { return Valid(control) ? control->maximum() : 0; }

// Goes through ChangeValue, so clamping, radio-group routing and the value-changed event all
// apply.
void SetControlValue(ControlRef control, std::int32_t value) {
  if (Valid(control)) ChangeValue(control, value);
}

void SetControlMinimum(ControlRef control, std::int32_t minimum) {
  if (!Valid(control)) return;
  // The current value is clamped again after the change: a value of 3 with a new minimum of 5
  // becomes 5 and fires the event. The kValue notification is sent even when the value stays the
  // same. The minimum is not checked against the maximum.
  S(control).minimum = minimum;
  NotifyControl(control, ControlChange::kValue);
  ChangeValue(control, control->value());
}

void SetControlMaximum(ControlRef control, std::int32_t maximum) {
  if (!Valid(control)) return;
  // As with the minimum: a value of 8 with a new maximum of 6 becomes 6.
  S(control).maximum = maximum;
  NotifyControl(control, ControlChange::kValue);
  ChangeValue(control, control->value());
}

// ---- titles ----

OSStatus SetControlTitleWithCFString(ControlRef control, const std::string& title) {
  if (!Valid(control)) return controlHandleInvalidErr;
  S(control).title = title;
  NotifyControl(control, ControlChange::kTitle);
  return noErr;
}

OSStatus CopyControlTitleAsCFString(ControlRef control, std::string* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  *out = control->title();
  return noErr;
}

void GetControlTitle(ControlRef control, Str255 out) {
  if (!out) return;
  // The output starts empty, so an invalid control yields an empty Pascal string.
  out[0] = 0;
  if (!Valid(control)) return;
  // Titles longer than 255 bytes are cut at a byte count, not at a character boundary.
  const std::size_t n = std::min<std::size_t>(control->title().size(), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, control->title().data(), n);
}

void SetControlTitle(ControlRef control, ConstStr255Param title) {
  if (!title) return;
  // Takes title[0] bytes after the length byte.
  SetControlTitleWithCFString(control, std::string(reinterpret_cast<const char*>(title + 1), title[0]));
}

// ---- highlight and visibility ----

void HiliteControl(ControlRef control, ControlPartCode part) {
  if (!Valid(control)) return;
  S(control).hilite = part;
  // Deactivation also drops focus inside the subtree. Other parts leave focus as it is.
  if (part == kControlInactivePart) ClearFocusInside(control);
  // The notification covers the whole subtree.
  NotifyControlTree(control, ControlChange::kHilite);
}

ControlPartCode GetControlHilite(ControlRef control) {
  if (!Valid(control)) return kControlNoPart;
  // A dimmed control reports the inactive part whatever hilite it stored.
  return control->dimmed() ? kControlInactivePart : control->own_hilite();
}

bool IsControlActive(ControlRef control) { return Valid(control) && !control->dimmed(); }
// Enabled and active are one state here, and the enable and disable calls below route to it too.
bool IsControlEnabled(ControlRef control) { return IsControlActive(control); }

OSStatus ActivateControl(ControlRef control) {
  if (!Valid(control)) return controlHandleInvalidErr;
  // Activation stores no part, which replaces an inactive hilite.
  HiliteControl(control, kControlNoPart);
  return noErr;
}

OSStatus DeactivateControl(ControlRef control) {
  if (!Valid(control)) return controlHandleInvalidErr;
  HiliteControl(control, kControlInactivePart);
  return noErr;
}

OSStatus EnableControl(ControlRef control) { return ActivateControl(control); }
OSStatus DisableControl(ControlRef control) { return DeactivateControl(control); }

// The third argument is ignored. Hiding drops focus inside the subtree, and showing does not
// restore it.
OSStatus SetControlVisibility(ControlRef control, bool visible, bool) {
  if (!Valid(control)) return controlHandleInvalidErr;
  S(control).visible = visible;
  if (!visible) ClearFocusInside(control);
  NotifyControlTree(control, ControlChange::kVisibility);
  return noErr;
}

void ShowControl(ControlRef control) { SetControlVisibility(control, true, true); }
void HideControl(ControlRef control) { SetControlVisibility(control, false, true); }
bool IsControlVisible(ControlRef control) { return Valid(control) && control->visible(); }

// ---- bounds ----

Rect* GetControlBounds(ControlRef control, Rect* out) {
  // An invalid control yields an empty Rect. A null out is returned as null.
  if (out) *out = Valid(control) ? control->bounds() : Rect{};
  return out;
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
  if (!Valid(control) || !bounds) return;
  const Rect old = control->bounds();
  // Children move by the change of the top-left corner, so they keep their place relative to the
  // control. A size change alone moves no child. Moving top 10 to top 15 shifts every descendant
  // down 5.
  OffsetTree(control, bounds->top - old.top, bounds->left - old.left);
  // OffsetTree has also shifted the control itself. This sets its bounds to exactly the new
  // rectangle, size included.
  S(control).bounds = *bounds;
  NotifyControlTree(control, ControlChange::kBounds);
}

void MoveControl(ControlRef control, std::int16_t h, std::int16_t v) {
  if (!Valid(control)) return;
  Rect r = control->bounds();
  // h and v are the new left and top, and the size is kept: {10, 20, 30, 60} moved to h 0, v 0
  // becomes {0, 0, 20, 40}.
  r.bottom = static_cast<std::int16_t>(r.bottom + (v - r.top));
  r.right = static_cast<std::int16_t>(r.right + (h - r.left));
  r.top = v;
  r.left = h;
  SetControlBounds(control, &r);
}

void SizeControl(ControlRef control, std::int16_t width, std::int16_t height) {
  if (!Valid(control)) return;
  Rect r = control->bounds();
  // The top-left stays fixed, so no child moves.
  r.right = static_cast<std::int16_t>(r.left + width);
  r.bottom = static_cast<std::int16_t>(r.top + height);
  SetControlBounds(control, &r);
}

// ---- odds and ends ----

void SetControlReference(ControlRef control, SRefCon data) {
  if (Valid(control)) S(control).reference = data;
}
SRefCon GetControlReference(ControlRef control) { return Valid(control) ? control->reference() : nullptr; }

void SetControlAction(ControlRef control, ControlActionUPP action) {
  if (Valid(control)) S(control).action = action;
}
ControlActionUPP GetControlAction(ControlRef control) { return Valid(control) ? control->action() : nullptr; }

OSStatus SetControlCommandID(ControlRef control, std::uint32_t command) {
  if (!Valid(control)) return controlHandleInvalidErr;
  // StandardWindowEvent sends this command when the control is hit. A command of 0 means none.
  S(control).command = command;
  return noErr;
}

OSStatus GetControlCommandID(ControlRef control, std::uint32_t* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  *out = control->command();
  return noErr;
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!style) return paramErr;
  S(control).font_style = *style;
  NotifyControl(control, ControlChange::kFontStyle);
  return noErr;
}

OSStatus GetControlFontStyle(ControlRef control, ControlFontStyleRec* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  *out = control->font_style();
  return noErr;
}

void Draw1Control(ControlRef control) {
  if (!Valid(control)) return;
  // No context is set, so DispatchDraw supplies its own.
  Event event(kEventClassControl, kEventControlDraw);
  event.Set(kEventParamDirectObject, typeControlRef, control);
  detail::DispatchDraw(event, control);
}

OSStatus SetBevelButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!content) return paramErr;
  // Only bevel buttons store content. Image views take their image through HIImageViewSetImage.
  if (control->kind() != ControlKind::kBevelButton) return errDataNotSupported;
  S(control).content = *content;
  NotifyControl(control, ControlChange::kIcon);
  return noErr;
}

OSStatus GetBevelButtonContentInfo(ControlRef control, ControlButtonContentInfo* out) {
  if (!Valid(control)) return controlHandleInvalidErr;
  if (!out) return paramErr;
  if (control->kind() != ControlKind::kBevelButton) return errDataNotSupported;
  *out = control->content();
  return noErr;
}

MenuRef GetControlPopupMenuHandle(ControlRef control) { return Valid(control) ? control->menu() : nullptr; }

OSStatus HIImageViewSetImage(ControlRef image_view, ImageRef image) {
  if (!Valid(image_view)) return controlHandleInvalidErr;
  if (image_view->kind() != ControlKind::kImageView) return errDataNotSupported;
  S(image_view).image = std::move(image);
  NotifyControl(image_view, ControlChange::kImage);
  return noErr;
}

ImageRef HIImageViewGetImage(ControlRef image_view) { return Valid(image_view) ? image_view->image() : nullptr; }

// ---- keyboard focus ----

OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  // The no-focus part clears focus whatever control is passed.
  if (part == kControlFocusNoPart) return ClearKeyboardFocus(window);
  if (!Valid(control)) return controlHandleInvalidErr;
  // The control must belong to this window, be an edit kind, and be visible and not dimmed. Each
  // failure has its own error.
  if (control->window() != window) return errUnknownControl;
  if (!IsEditKind(control)) return errControlDoesntSupportFocus;
  if (!CanTakeFocus(control)) return errCouldntSetFocus;
  // Any other part just focuses the control, and the part itself is not stored. Refocusing the
  // current control sends no notification.
  if (window->focus() != control) {
    WindowAccess::S(window).focus = control;
    detail::NotifyWindow(window, WindowChange::kFocus);
  }
  return noErr;
}

OSStatus GetKeyboardFocus(WindowRef window, ControlRef* out) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->focus();
  return noErr;
}

OSStatus ClearKeyboardFocus(WindowRef window) {
  if (!IsValidWindowHandle(window)) return errInvalidWindowRef;
  // Clearing a window with no focus sends no notification.
  if (window->focus()) {
    WindowAccess::S(window).focus = nullptr;
    detail::NotifyWindow(window, WindowChange::kFocus);
  }
  return noErr;
}

// Tab and Shift-Tab wrap around the focus chain. A window with no focusable field gives
// errCouldntSetFocus.
OSStatus AdvanceKeyboardFocus(WindowRef window) { return MoveFocus(window, true); }
OSStatus ReverseKeyboardFocus(WindowRef window) { return MoveFocus(window, false); }

}  // namespace pf
