#pragma once
// The event handlers a pane installs on its controls and dialog windows. The controls live on
// in the print dialog's user pane after the pane has gone, so the pane removes its handlers when
// its context is freed: no handler may run with freed user data.
//
//   event types, PaneEvents    the (class, kind) pairs a handler is installed for
//   CommandOf, ContextOf, ShownPaneOf
//                              what a handler reads from its event and from its user data
//   StepHandler, CommandHandler
//                              handlers made from a pane's step or a dialog's command table
//   PaneEventHandlers          the handlers installed, removed with their owner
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

// The record a handler was installed with (its user data: a pane's context or a dialog), typed.
template <class Record>
Record* ContextOf(void* user_data) {
  return static_cast<Record*>(user_data);
}
// The pane's context while the pane is shown (PaneBase::paneOpen), else null: for the handlers
// that act only on what the user sees.
template <class Pane>
Pane* ShownPaneOf(void* user_data) {
  Pane* pane = ContextOf<Pane>(user_data);
  return pane && pane->paneOpen ? pane : nullptr;
}

// A handler that runs `Step` on the record it was installed with and lets the event go on, so
// the toolkit's own handling (a check box's toggle, a button's hit) still happens.
template <class Record, auto Step>
pf::OSStatus StepHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (Record* record = ContextOf<Record>(user_data)) Step(*record);
  return pf::eventNotHandledErr;
}

// One command a dialog window takes, and what it does to the record its handler was installed
// with: true when that consumed the command, false to let the toolkit go on with it.
template <class Record>
struct CommandAction {
  std::uint32_t command;
  bool (*run)(Record&);
};

// The window handler of a dialog whose commands are the table `kActions`: the action of the
// event's command runs; another event or command, or a missing record, is not handled.
template <class Record, const auto& kActions>
pf::OSStatus CommandHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  Record* record = ContextOf<Record>(user_data);
  const std::optional<std::uint32_t> command = CommandOf(event);
  if (!record || !command) return pf::eventNotHandledErr;
  for (const CommandAction<Record>& action : kActions) {
    if (action.command == *command) return action.run(*record) ? pf::noErr : pf::eventNotHandledErr;
  }
  return pf::eventNotHandledErr;
}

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
