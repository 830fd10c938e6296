#pragma once
// Windows and application-modal loops. The toolkit owns every window until DisposeWindow (or
// ResetToolkit); a window owns its root control and so every control in it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/types.h"

namespace pf {

struct WindowSpec {
  std::string name;
  std::string title;
  Rect bounds;  // screen coordinates
  bool close_box = false;
  std::vector<ControlSpec> controls;  // in the root control; bounds relative to the content
};

struct WindowState {
  std::string name, title;
  Rect bounds;
  bool visible = false;
  bool close_box = false;
  std::unique_ptr<Control> root;
  Control* focus = nullptr;
  Control* default_button = nullptr;
  Control* cancel_button = nullptr;
  int modal_depth = 0;
};

class Window : public EventTarget {
 public:
  ~Window() override;

  const std::string& name() const { return s_.name; }
  const std::string& title() const { return s_.title; }
  const Rect& bounds() const { return s_.bounds; }
  bool visible() const { return s_.visible; }
  bool close_box() const { return s_.close_box; }
  Control* root() const { return s_.root.get(); }
  Control* focus() const { return s_.focus; }
  Control* default_button() const { return s_.default_button; }
  Control* cancel_button() const { return s_.cancel_button; }
  bool in_modal_loop() const { return s_.modal_depth > 0; }

  EventTarget* NextTarget() const override;
  OSStatus StandardHandle(Event& event) override;

 private:
  friend struct WindowAccess;
  Window();
  WindowState s_;
};

bool IsValidWindowHandle(const Window* window);

OSStatus CreateWindowFromSpec(const WindowSpec& spec, WindowRef* out);
// An empty window with just its root control.
OSStatus CreateNewWindow(const std::string& name, const Rect* bounds, WindowRef* out);
// Disposes of the window and every control still in it. A modal loop running for it ends.
void DisposeWindow(WindowRef window);

void ShowWindow(WindowRef window);  // also brings it to the front
void HideWindow(WindowRef window);
bool IsWindowVisible(WindowRef window);
void SelectWindow(WindowRef window);
OSStatus SetWindowTitleWithCFString(WindowRef window, const std::string& title);
OSStatus CopyWindowTitleAsCFString(WindowRef window, std::string* out);

using WindowRegionCode = std::uint16_t;
constexpr WindowRegionCode kWindowStructureRgn = 32;
constexpr WindowRegionCode kWindowContentRgn = 33;
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* out);
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* bounds);

using WindowPositionMethod = std::uint32_t;
constexpr WindowPositionMethod kWindowCenterOnMainScreen = 1;
constexpr WindowPositionMethod kWindowCenterOnParentWindow = 2;
// Centres `window` on `parent` (method 2) or on a 1024x768 main screen (method 1).
OSStatus RepositionWindow(WindowRef window, WindowRef parent, WindowPositionMethod method);

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef button);  // nullptr: none
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* out);
OSStatus SetWindowCancelButton(WindowRef window, ControlRef button);
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* out);

// The innermost window whose modal loop runs; otherwise the frontmost visible window.
WindowRef FrontWindow();
// Every window, frontmost first (visible ones before hidden ones).
std::vector<WindowRef> AllWindows();

// Runs the main run loop nested until QuitAppModalLoopForWindow(window); while it runs only
// this window takes input (input.h refuses the others). Loops nest. Returns noErr, or
// kRunLoopStalledErr when nothing could end the loop (no timer, watch or front-end input).
OSStatus RunAppModalLoopForWindow(WindowRef window);
OSStatus QuitAppModalLoopForWindow(WindowRef window);  // errNotInModalLoop when none runs

// Between tests: disposes of every window, empties the run loop and restores the default
// front end, clipboard and font menu provider.
void ResetToolkit();

}  // namespace pf
