#include "framework/pane_event_handlers.h"

namespace vantorel {

pf::OSStatus PaneEventHandlers::Install(pf::ControlRef control, pf::EventHandlerUPP handler,
                                        std::initializer_list<pf::EventTypeSpec> events, void* user_data) {
  if (!control) return pf::paramErr;
  const std::vector<pf::EventTypeSpec> list(events);
  pf::EventHandlerRef installed = nullptr;
  const pf::OSStatus status =
      pf::InstallEventHandler(pf::GetControlEventTarget(control), handler, static_cast<std::uint32_t>(list.size()),
                              list.data(), user_data, &installed);
  if (status == pf::noErr) installed_.push_back(installed);
  return status;
}

void PaneEventHandlers::RemoveAll() {
  for (pf::EventHandlerRef handler : installed_) pf::RemoveEventHandler(handler);
  installed_.clear();
}

}  // namespace vantorel
