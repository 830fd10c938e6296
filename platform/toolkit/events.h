#pragma once
// Toolkit events: handlers installed on a control's or window's target for a list of
// (class, kind) pairs. Dispatch order, for each target from the control up through its
// embedders to the window and then the application:
//   1. the handlers of that target, most recently installed first; a handler returns noErr (0)
//      to consume the event or eventNotHandledErr (-9874) to let processing go on;
//   2. the target's standard behaviour (typing a key into an edit field, the window's Return,
//      Escape and Tab keys, ...); standard behaviour that consumes the event ends the dispatch.
// A click ('cntl' 13) is the cancellable step of a mouse click: when no handler consumes it the
// control does its standard tracking (toggles a check box, chooses a radio button or popup
// item, moves a slider), which fires 'cntl' 151 when the value changed, and then sends
// 'cntl' 1 (hit) to the control. When no handler consumes the hit and the control has a
// command, 'cmds' 1 with that command goes to the control (and so up to its window).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/toolkit/types.h"

namespace pf {

class Control;
class Window;
class Menu;

using EventClass = OSType;
using EventKind = std::uint32_t;
using EventParamName = OSType;
using EventParamType = OSType;
using EventModifiers = std::uint32_t;

struct EventTypeSpec {
  EventClass eventClass = 0;
  EventKind eventKind = 0;
};

constexpr EventClass kEventClassControl = FourCC("cntl");
constexpr EventClass kEventClassKeyboard = FourCC("keyb");
constexpr EventClass kEventClassCommand = FourCC("cmds");
constexpr EventClass kEventClassWindow = FourCC("wind");

constexpr EventKind kEventControlHit = 1;
constexpr EventKind kEventControlDraw = 4;
constexpr EventKind kEventControlClick = 13;
constexpr EventKind kEventControlValueFieldChanged = 151;
constexpr EventKind kEventRawKeyDown = 1;
constexpr EventKind kEventRawKeyRepeat = 2;
constexpr EventKind kEventCommandProcess = 1;
constexpr EventKind kEventWindowClose = 72;

// Parameters. Every control event carries the control as direct object (typeControlRef), a
// window event the window (typeWindowRef), a command event the HICommand (typeHICommand).
constexpr EventParamName kEventParamDirectObject = FourCC("----");
constexpr EventParamName kEventParamControlPart = FourCC("cprt");
constexpr EventParamName kEventParamKeyMacCharCodes = FourCC("kchr");  // typeChar, one byte
constexpr EventParamName kEventParamKeyCode = FourCC("kcod");          // typeUInt32
constexpr EventParamName kEventParamKeyModifiers = FourCC("kmod");     // typeUInt32
constexpr EventParamName kEventParamKeyText = FourCC("ktxt");          // typeUTF8Text: the typed text
constexpr EventParamName kEventParamCGContextRef = FourCC("cntx");     // typeCGContextRef (DrawContext*)

constexpr EventParamType typeControlRef = FourCC("ctrl");
constexpr EventParamType typeWindowRef = FourCC("wind");
constexpr EventParamType typeHICommand = FourCC("hcmd");
constexpr EventParamType typeControlPartCode = FourCC("cprt");
constexpr EventParamType typeChar = FourCC("TEXT");
constexpr EventParamType typeUInt32 = FourCC("magn");
constexpr EventParamType typeUTF8Text = FourCC("utf8");
constexpr EventParamType typeCGContextRef = FourCC("cntx");

// Modifier bits of kEventParamKeyModifiers.
constexpr EventModifiers cmdKey = 0x0100;
constexpr EventModifiers shiftKey = 0x0200;
constexpr EventModifiers optionKey = 0x0800;
constexpr EventModifiers controlKey = 0x1000;

// Standard commands.
constexpr std::uint32_t kHICommandOK = FourCC("ok  ");
constexpr std::uint32_t kHICommandCancel = FourCC("not!");
constexpr std::uint32_t kHICommandPaste = FourCC("past");

struct HICommand {
  std::uint32_t attributes = 0;
  std::uint32_t commandID = 0;
  struct {
    Menu* menuRef = nullptr;
    std::uint16_t menuItemIndex = 0;
  } menu;
};

class Event {
 public:
  Event(EventClass event_class, EventKind kind) : class_(event_class), kind_(kind) {}
  EventClass event_class() const { return class_; }
  EventKind kind() const { return kind_; }

  void SetParameter(EventParamName name, EventParamType type, std::size_t size, const void* data);
  // nullptr when absent.
  const std::vector<std::uint8_t>* Parameter(EventParamName name, EventParamType* type = nullptr) const;

  template <class T>
  void Set(EventParamName name, EventParamType type, const T& value) {
    SetParameter(name, type, sizeof(T), &value);
  }
  template <class T>
  bool Get(EventParamName name, T* out) const;

 private:
  struct Param {
    EventParamType type = 0;
    std::vector<std::uint8_t> bytes;
  };
  EventClass class_;
  EventKind kind_;
  std::map<EventParamName, Param> params_;
};

template <class T>
bool Event::Get(EventParamName name, T* out) const {
  const auto* bytes = Parameter(name);
  if (!bytes || bytes->size() != sizeof(T)) return false;
  std::memcpy(out, bytes->data(), sizeof(T));
  return true;
}

using EventRef = Event*;
using EventPtr = std::unique_ptr<Event>;

struct EventHandlerCall;  // the state of one dispatch, for CallNextEventHandler
using EventHandlerCallRef = EventHandlerCall*;
using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef next, EventRef event, void* user_data);
using EventHandlerUPP = EventHandlerProcPtr;
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }
inline void DisposeEventHandlerUPP(EventHandlerUPP) {}

struct EventHandlerRecord;
// Valid until removed or until its target is disposed; removing a stale one is an error, not UB.
using EventHandlerRef = EventHandlerRecord*;

// Something handlers can be installed on: a control, a window or the application.
// Disposing of a target drops its handlers, so no handler runs with stale user data.
class EventTarget {
 public:
  EventTarget();
  virtual ~EventTarget();
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;

  // The next target up (embedder, window, application), or nullptr.
  virtual EventTarget* NextTarget() const = 0;
  // Standard behaviour after the handlers of this target let the event pass.
  virtual OSStatus StandardHandle(Event&) { return eventNotHandledErr; }

  // Expires when the target is destroyed (dispatch checks it after every handler).
  std::weak_ptr<const char> lifetime() const { return alive_; }

 private:
  friend struct EventDispatch;
  friend OSStatus InstallEventHandler(EventTarget*, EventHandlerUPP, std::uint32_t, const EventTypeSpec*, void*,
                                      EventHandlerRef*);
  friend OSStatus RemoveEventHandler(EventHandlerRef);
  std::vector<std::unique_ptr<EventHandlerRecord>> handlers_;  // in installation order
  std::shared_ptr<const char> alive_;
};
using EventTargetRef = EventTarget*;

EventTargetRef GetControlEventTarget(Control* control);
EventTargetRef GetWindowEventTarget(Window* window);
EventTargetRef GetApplicationEventTarget();

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, std::uint32_t num_types,
                             const EventTypeSpec* list, void* user_data, EventHandlerRef* out_ref);
OSStatus RemoveEventHandler(EventHandlerRef handler);
// Runs the rest of the dispatch (later handlers, standard behaviour, next targets) now; the
// dispatch then ends with the calling handler's result.
OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event);

OSStatus CreateEvent(EventClass event_class, EventKind kind, EventPtr* out);
EventClass GetEventClass(EventRef event);
EventKind GetEventKind(EventRef event);
// Copies min(buffer_size, stored size) bytes; actual_type/actual_size may be null.
// eventParameterNotFoundErr when absent; a short buffer gets the first bytes.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desired_type,
                           EventParamType* actual_type, std::size_t buffer_size, std::size_t* actual_size,
                           void* out_data);
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, std::size_t size,
                           const void* data);
// Dispatches as described at the top of this file; returns the final status.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);

inline OSStatus InstallControlEventHandler(Control* control, EventHandlerUPP handler, std::uint32_t num_types,
                                           const EventTypeSpec* list, void* user_data, EventHandlerRef* out_ref) {
  return InstallEventHandler(GetControlEventTarget(control), handler, num_types, list, user_data, out_ref);
}
inline OSStatus InstallWindowEventHandler(Window* window, EventHandlerUPP handler, std::uint32_t num_types,
                                          const EventTypeSpec* list, void* user_data, EventHandlerRef* out_ref) {
  return InstallEventHandler(GetWindowEventTarget(window), handler, num_types, list, user_data, out_ref);
}
template <std::size_t N>
constexpr std::uint32_t GetEventTypeCount(const EventTypeSpec (&)[N]) {
  return static_cast<std::uint32_t>(N);
}

}  // namespace pf
