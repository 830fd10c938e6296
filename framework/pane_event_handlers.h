#pragma once
// The event handlers a pane installs on its controls and dialog windows. The controls live on
// in the print dialog's user pane after the pane has gone, so the pane removes its handlers when
// its context is freed: no handler may run with freed user data.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace vantorel {

inline constexpr pf::EventTypeSpec kControlHitEvent{pf::kEventClassControl, pf::kEventControlHit};
inline constexpr pf::EventTypeSpec kValueChangedEvent{pf::kEventClassControl, pf::kEventControlValueFieldChanged};
inline constexpr pf::EventTypeSpec kRawKeyDownEvent{pf::kEventClassKeyboard, pf::kEventRawKeyDown};
inline constexpr pf::EventTypeSpec kRawKeyRepeatEvent{pf::kEventClassKeyboard, pf::kEventRawKeyRepeat};
inline constexpr pf::EventTypeSpec kCommandProcessEvent{pf::kEventClassCommand, pf::kEventCommandProcess};
inline constexpr pf::EventTypeSpec kWindowCloseEvent{pf::kEventClassWindow, pf::kEventWindowClose};

// The events a control table's handler is installed for, as a set of bits.
using PaneEvents = std::uint8_t;
inline constexpr PaneEvents kOnHit = 1;           // clicked
inline constexpr PaneEvents kOnValueChanged = 2;  // value changed (also when set by code)
inline constexpr PaneEvents kOnKeys = 4;          // key down, key repeat and commands (paste)

// The event types of a set.
std::vector<pf::EventTypeSpec> EventTypes(PaneEvents events);

// The command code of a command event ('cmds' 1); none for any other event.
std::optional<std::uint32_t> CommandOf(pf::EventRef event);

class PaneEventHandlers {
 public:
  PaneEventHandlers() = default;
  ~PaneEventHandlers() { RemoveAll(); }
  PaneEventHandlers(const PaneEventHandlers&) = delete;
  PaneEventHandlers& operator=(const PaneEventHandlers&) = delete;

  // Installs `handler` on the control's target for `events`, with `user_data`; paramErr
  // without a control, else the toolkit's status.
  pf::OSStatus Install(pf::ControlRef control, pf::EventHandlerUPP handler,
                       std::initializer_list<pf::EventTypeSpec> events, void* user_data);
  pf::OSStatus Install(pf::ControlRef control, pf::EventHandlerUPP handler, PaneEvents events, void* user_data);
  // The same on any target (a dialog's window); paramErr without one.
  pf::OSStatus Install(pf::EventTargetRef target, pf::EventHandlerUPP handler,
                       std::span<const pf::EventTypeSpec> events, void* user_data);
  // Removes every handler installed here (those of disposed controls are already gone).
  void RemoveAll();

 private:
  std::vector<pf::EventHandlerRef> installed_;
};

}  // namespace vantorel
