#pragma once
// Shared by the toolkit's implementation files only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/front_end.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/windows.h"

namespace pf {

struct ControlAccess {
  static ControlState& S(Control* c) { return c->s_; }
  static const ControlState& S(const Control* c) { return c->s_; }
  static std::unique_ptr<Control> Make(ControlKind kind) { return std::unique_ptr<Control>(new Control(kind)); }
};

struct WindowAccess {
  static WindowState& S(Window* w) { return w->s_; }
  static std::unique_ptr<Window> Make() { return std::unique_ptr<Window>(new Window()); }
};

struct MenuAccess {
  static std::vector<MenuItem>& Items(Menu* m) { return m->items_; }
};

namespace detail {

// Notifications to the current front end.
void NotifyControl(Control* control, ControlChange what);
void NotifyControlTree(Control* control, ControlChange what);  // the control and all inside it
void NotifyWindow(Window* window, WindowChange what);
void NotifyMenu(Menu* menu);

bool IsInside(const Control* ancestor, const Control* control);  // ancestor or the control itself
// Clears focus, default and cancel button of `window` when they lie in `subtree`.
void ForgetSubtreeInWindow(Window* window, const Control* subtree);
// Builds a control tree from a spec; `origin` is the embedder's top-left in window coordinates.
std::unique_ptr<Control> BuildControl(const ControlSpec& spec, Control* parent, std::int16_t origin_top,
                                      std::int16_t origin_left, Window* window);
// Adds `child` at the end of `parent`'s sub-controls.
Control* Adopt(Control* parent, std::unique_ptr<Control> child);

// Dispatch.
OSStatus Dispatch(Event& event, EventTarget* target);
OSStatus SendControlEvent(Control* control, EventKind kind, ControlPartCode part = kControlNoPart);
OSStatus SendCommand(EventTarget* target, std::uint32_t command);
// 'cntl' 4 with a DrawContext (added when the event has none); records what was drawn.
OSStatus DispatchDraw(Event& event, Control* control);

// The control's standard tracking after an unconsumed click ('cntl' 13), then the hit.
OSStatus StandardClick(Control* control, Event& event);
// An edit field's standard handling of a key or paste; eventNotHandledErr when it does not take it.
OSStatus StandardEditKey(Control* field, Event& event);
OSStatus StandardEditPaste(Control* field);
// Input to a window (Return, Escape, Tab; the close box; a hit's command).
OSStatus StandardWindowEvent(Window* window, Event& event);

// The window of the innermost running modal loop, or nullptr.
Window* ModalWindow();

// Text positions count characters (UTF-8 sequences; a stray byte counts as one).
std::size_t CharCount(std::string_view text);
std::size_t ByteOffset(std::string_view text, std::size_t chars);

// Parameters that input entry points put on a click for the control's standard tracking.
constexpr EventParamName kParamTrackValue = FourCC("Tval");  // slider: the new value (int32)
constexpr EventParamName kParamTrackItem = FourCC("Titm");   // data browser: the item (uint32)
constexpr EventParamName kParamTrackNoHit = FourCC("Tnoh");  // slider step: no hit after it

}  // namespace detail
}  // namespace pf

namespace pf::detail {
// A whole click on a control (no input checks): 'cntl' 13 and what follows.
OSStatus Click(Control* control, ControlPartCode part, Event* prepared = nullptr);
}  // namespace pf::detail
