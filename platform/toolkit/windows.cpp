// Windows: the toolkit's list of them (front to back), showing, positions, default buttons and
// the application-modal loops.
#include "platform/toolkit/windows.h"

#include <algorithm>

#include "platform/toolkit/input.h"
#include "platform/toolkit/run_loop.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

// Front to back.
std::vector<std::unique_ptr<Window>>& Windows() {
  // Allocated once and never destroyed, so the list stays usable from code that runs during static
  // destruction; index 0 is the front window.
  static auto& windows = *new std::vector<std::unique_ptr<Window>>();
  return windows;
}

// One entry per running RunAppModalLoopForWindow call, innermost last; quit is the stop predicate
// that call's run polls, set by QuitAppModalLoopForWindow, DisposeWindow or ResetToolkit.
struct ModalLoop {
  Window* window = nullptr;
  bool quit = false;
};
std::vector<std::shared_ptr<ModalLoop>>& ModalLoops() {
  static auto& loops = *new std::vector<std::shared_ptr<ModalLoop>>();
  return loops;
}

WindowState& S(Window* w) { return WindowAccess::S(w); }
bool Valid(const Window* w) { return IsValidWindowHandle(w); }

// std::rotate moves w to the front and keeps the others' order: [A, B, C] with w = C becomes [C,
// A, B]. An unknown or already front window is left alone.
void BringToFront(Window* w) {
  auto& list = Windows();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == w; });
  if (it == list.end() || it == list.begin()) return;
  std::rotate(list.begin(), it, it + 1);
}

}  // namespace

Window::Window() = default;
// Clearing the raw focus, default and cancel pointers first leaves none pointing into the tree
// while its controls are destroyed.
Window::~Window() {
  // Controls go before the window part of the object does.
  s_.focus = s_.default_button = s_.cancel_button = nullptr;
  s_.root.reset();
}

EventTarget* Window::NextTarget() const { return GetApplicationEventTarget(); }
OSStatus Window::StandardHandle(Event& event) { return detail::StandardWindowEvent(this, event); }

bool IsValidWindowHandle(const Window* window) {
  if (!window) return false;
  const auto& list = Windows();
  return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == window; });
}

EventTargetRef GetWindowEventTarget(Window* window) { return Valid(window) ? window : nullptr; }

OSStatus CreateWindowFromSpec(const WindowSpec& spec, WindowRef* out) {
  if (!out) return paramErr;
  auto window = WindowAccess::Make();
  Window* w = window.get();
  auto& s = S(w);
  s.name = spec.name;
  s.title = spec.title;
  s.bounds = spec.bounds;
  s.close_box = spec.close_box;
  s.root = ControlAccess::Make(ControlKind::kRootPane);
  auto& root = ControlAccess::S(s.root.get());
  root.owner = w;
  // The root pane spans the window from 0,0 to its size: bounds {40, 20, 240, 320} give a root of
  // {0, 0, 200, 300}.
  root.bounds = Rect{0, 0, static_cast<std::int16_t>(spec.bounds.bottom - spec.bounds.top),
                     static_cast<std::int16_t>(spec.bounds.right - spec.bounds.left)};
  for (const auto& control_spec : spec.controls) {
    auto control = detail::BuildControl(control_spec, s.root.get(), 0, 0, w);
    if (!control) return errControlIsNotEmbedder;
    detail::Adopt(s.root.get(), std::move(control));
  }
  Windows().push_back(std::move(window));  // new windows start hidden, behind the others
  detail::NotifyWindow(w, WindowChange::kCreated);
  detail::NotifyControlTree(w->root(), ControlChange::kCreated);
  *out = w;
  return noErr;
}

OSStatus CreateNewWindow(const std::string& name, const Rect* bounds, WindowRef* out) {
  if (!bounds) return paramErr;
  WindowSpec spec;
  spec.name = name;
  spec.bounds = *bounds;
  return CreateWindowFromSpec(spec, out);
}

void DisposeWindow(WindowRef window) {
  if (!Valid(window)) return;
  // Loops on this window are told to quit first, so each running RunAppModalLoopForWindow ends
  // once control returns to its run.
  for (auto& loop : ModalLoops()) {
    if (loop->window == window) loop->quit = true;
  }
  // The front end hears of the disposal while the window is still listed and valid.
  CurrentFrontEnd().WindowDisposing(window);
  auto& list = Windows();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == window; });
  if (it == list.end()) return;  // the front end disposed of it already
  // Erasing before reset means IsValidWindowHandle already returns false for this window while its
  // destructor and the controls' destructors run.
  std::unique_ptr<Window> doomed = std::move(*it);
  list.erase(it);
  doomed.reset();
}

void ShowWindow(WindowRef window) {
  if (!Valid(window)) return;
  // A show always brings the window to the front, but notifies the front end only when visibility
  // actually changes.
  BringToFront(window);
  if (!window->visible()) {
    S(window).visible = true;
    detail::NotifyWindow(window, WindowChange::kShown);
  }
}

void HideWindow(WindowRef window) {
  if (!Valid(window) || !window->visible()) return;
  S(window).visible = false;
  detail::NotifyWindow(window, WindowChange::kHidden);
}

bool IsWindowVisible(WindowRef window) { return Valid(window) && window->visible(); }

void SelectWindow(WindowRef window) {
  if (Valid(window)) BringToFront(window);
}

OSStatus SetWindowTitleWithCFString(WindowRef window, const std::string& title) {
  if (!Valid(window)) return errInvalidWindowRef;
  S(window).title = title;
  detail::NotifyWindow(window, WindowChange::kTitle);
  return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, std::string* out) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->title();
  return noErr;
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode, Rect* out) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->bounds();
  return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode, const Rect* bounds) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (!bounds) return paramErr;
  S(window).bounds = *bounds;
  // Only the root pane's bottom and right change; its top and left stay at 0, so it keeps covering
  // the window at the new size.
  auto& root = ControlAccess::S(window->root());
  root.bounds.bottom = static_cast<std::int16_t>(bounds->bottom - bounds->top);
  root.bounds.right = static_cast<std::int16_t>(bounds->right - bounds->left);
  detail::NotifyWindow(window, WindowChange::kBounds);
  return noErr;
}

OSStatus RepositionWindow(WindowRef window, WindowRef parent, WindowPositionMethod method) {
  if (!Valid(window)) return errInvalidWindowRef;
  // Centering keeps the window's size and uses integer halves: on the 1024 by 768 main screen a
  // 300 by 200 window gets top 284 and left 362.
  Rect frame{0, 0, 768, 1024};  // the main screen
  if (method == kWindowCenterOnParentWindow) {
    if (!Valid(parent)) return errInvalidWindowRef;
    frame = parent->bounds();
  } else if (method != kWindowCenterOnMainScreen) {
    return paramErr;
  }
  const Rect& b = window->bounds();
  const int height = b.bottom - b.top, width = b.right - b.left;
  Rect moved;
  moved.top = static_cast<std::int16_t>(frame.top + ((frame.bottom - frame.top) - height) / 2);
  moved.left = static_cast<std::int16_t>(frame.left + ((frame.right - frame.left) - width) / 2);
  moved.bottom = static_cast<std::int16_t>(moved.top + height);
  moved.right = static_cast<std::int16_t>(moved.left + width);
  return SetWindowBounds(window, kWindowStructureRgn, &moved);
}

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef button) {
  if (!Valid(window)) return errInvalidWindowRef;
  // nullptr clears the default button; otherwise the button must be a live control of this same
  // window.
  if (button && (!IsValidControlHandle(button) || button->window() != window)) return errUnknownControl;
  S(window).default_button = button;
  detail::NotifyWindow(window, WindowChange::kDefaultButton);
  return noErr;
}

OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* out) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->default_button();
  return noErr;
}

OSStatus SetWindowCancelButton(WindowRef window, ControlRef button) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (button && (!IsValidControlHandle(button) || button->window() != window)) return errUnknownControl;
  S(window).cancel_button = button;
  return noErr;
}

OSStatus GetWindowCancelButton(WindowRef window, ControlRef* out) {
  if (!Valid(window)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = window->cancel_button();
  return noErr;
}

WindowRef FrontWindow() {
  // The innermost modal window counts as front even when hidden; otherwise the first visible
  // window, or nullptr.
  if (Window* modal = detail::ModalWindow()) return modal;
  for (const auto& w : Windows()) {
    if (w->visible()) return w.get();
  }
  return nullptr;
}

std::vector<WindowRef> AllWindows() {
  std::vector<WindowRef> out;
  for (const auto& w : Windows()) if (w->visible()) out.push_back(w.get());
  for (const auto& w : Windows()) if (!w->visible()) out.push_back(w.get());
  return out;
}

namespace detail {

Window* ModalWindow() {
  const auto& loops = ModalLoops();
  for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
    // Entries whose window has been disposed are skipped, so the next outer live modal window is
    // returned.
    if (Valid((*it)->window)) return (*it)->window;
  }
  return nullptr;
}

}  // namespace detail

OSStatus RunAppModalLoopForWindow(WindowRef window) {
  if (!Valid(window)) return errInvalidWindowRef;
  auto loop = std::make_shared<ModalLoop>();
  loop->window = window;
  ModalLoops().push_back(loop);
  // modal_depth counts the loops running for this window, so nested modal runs on one window
  // stack.
  ++S(window).modal_depth;
  detail::NotifyWindow(window, WindowChange::kModalBegin);

  OSStatus status = noErr;
  RunLoop& run_loop = RunLoop::Main();
  for (;;) {
    // With no time limit, Run returns either kStopped once quit is set or kStalled.
    const auto result = run_loop.Run([&] { return loop->quit; });
    if (result != RunLoop::RunResult::kStalled) break;
    // The run has returned, so the stalled run's depth was depth() + 1; a true answer means the
    // front end may have supplied input, so the run is entered again.
    if (!CurrentFrontEnd().Stalled(run_loop.depth() + 1)) {
      status = kRunLoopStalledErr;
      break;
    }
  }

  auto& loops = ModalLoops();
  loops.erase(std::remove(loops.begin(), loops.end(), loop), loops.end());
  // The window may have been disposed during the loop; then its depth and the end notification are
  // skipped.
  if (Valid(window)) {
    --S(window).modal_depth;
    detail::NotifyWindow(window, WindowChange::kModalEnd);
  }
  return status;
}

OSStatus QuitAppModalLoopForWindow(WindowRef window) {
  if (!Valid(window)) return errInvalidWindowRef;
  auto& loops = ModalLoops();
  // Searching from the innermost loop, only the first one for this window not already quitting is
  // ended, so each call ends one of several nested loops.
  for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
    if ((*it)->window == window && !(*it)->quit) {
      (*it)->quit = true;
      return noErr;
    }
  }
  return errNotInModalLoop;
}

void ResetToolkit() {
  // Quit flags go first; windows are then disposed from the back until the list is empty, and the
  // run loop, clock, backend, front end, clipboard and font menu provider are reset.
  for (auto& loop : ModalLoops()) loop->quit = true;
  while (!Windows().empty()) DisposeWindow(Windows().back().get());
  RunLoop::Main().Reset();
  RunLoop::Main().SetClock(nullptr);
  RunLoop::Main().SetBackend(nullptr);
  SetFrontEnd(nullptr);
  DefaultFrontEnd().Clear();
  SetClipboardText("");
  SetStandardFontMenuProvider(nullptr);
}

}  // namespace pf
