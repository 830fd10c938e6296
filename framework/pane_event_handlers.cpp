/*
 * Turns a PaneEvents bit set into toolkit event types, reads the command code out of a command
 * event, and installs handlers through the toolkit while keeping each handler reference it gets
 * back. The two control overloads find the control's event target and pass on to the target
 * overload, the only one that records handlers, so RemoveAll (also run by the destructor) finds
 * every handler installed through this object.
 */
#include "framework/pane_event_handlers.h"

namespace vantorel {

std::vector<pf::EventTypeSpec> EventTypes(PaneEvents events) {
  std::vector<pf::EventTypeSpec> types;
  // The order is keys, hit, value changed: kOnHit | kOnKeys (5) gives key down, command process,
  // key repeat, control hit, four entries; an empty set (0) gives an empty list.
  if (events & kOnKeys) types.insert(types.end(), {kRawKeyDownEvent, kCommandProcessEvent, kRawKeyRepeatEvent});
  if (events & kOnHit) types.push_back(kControlHitEvent);
  if (events & kOnValueChanged) types.push_back(kValueChangedEvent);
  return types;
}

std::optional<std::uint32_t> CommandOf(pf::EventRef event) {
  if (!event || pf::GetEventClass(event) != pf::kEventClassCommand ||
      pf::GetEventKind(event) != pf::kEventCommandProcess)
    return std::nullopt;
  pf::HICommand command;
  // The parameter goes into a local HICommand of its own size; if the read fails, the result is no
  // command rather than a half-filled one.
  if (pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeHICommand, nullptr, sizeof command, nullptr,
                            &command) != pf::noErr)
    return std::nullopt;
  return command.commandID;
}

pf::OSStatus PaneEventHandlers::Install(pf::EventTargetRef target, pf::EventHandlerUPP handler,
                                        std::span<const pf::EventTypeSpec> events, void* user_data) {
  if (!target) return pf::paramErr;
  pf::EventHandlerRef installed = nullptr;
  const pf::OSStatus status = pf::InstallEventHandler(target, handler, static_cast<std::uint32_t>(events.size()),
                                                      events.data(), user_data, &installed);
  // Only a successful install is kept, so RemoveAll removes only references the toolkit handed
  // out.
  if (status == pf::noErr) installed_.push_back(installed);
  return status;
}

pf::OSStatus PaneEventHandlers::Install(pf::ControlRef control, pf::EventHandlerUPP handler,
                                        std::initializer_list<pf::EventTypeSpec> events, void* user_data) {
  if (!control) return pf::paramErr;
  // The span views the initializer list's elements, which last until this call returns.
  return Install(pf::GetControlEventTarget(control), handler, std::span(events.begin(), events.size()), user_data);
}

pf::OSStatus PaneEventHandlers::Install(pf::ControlRef control, pf::EventHandlerUPP handler, PaneEvents events,
                                        void* user_data) {
  if (!control) return pf::paramErr;
  // The types live in this local vector for the whole call, so the span made from it stays valid.
  const std::vector<pf::EventTypeSpec> types = EventTypes(events);
  return Install(pf::GetControlEventTarget(control), handler, types, user_data);
}

void PaneEventHandlers::RemoveAll() {
  for (pf::EventHandlerRef handler : installed_) pf::RemoveEventHandler(handler);
  // Clearing the list means a second RemoveAll, such as the destructor's after an explicit call,
  // removes nothing twice.
  installed_.clear();
}

}  // namespace vantorel
