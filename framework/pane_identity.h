#pragma once
// What every pane's Prologue reports about itself.
#include <cstdint>
#include <string>

#include "framework/pane_frame.h"
#include "platform/bundle/bundle.h"

namespace vantorel {

// The pane's own bundle, registered by the plug-in loader when it opened the bundle.
const pf::Bundle* FindPaneBundle(const PaneConstants& constants);

// Creator 'pde ', kind identifier, the title localised from `bundle` (the key itself without a
// bundle or an entry) and the two sizes. Null out-pointers are skipped.
void ReportPaneIdentity(const PaneConstants& constants, const pf::Bundle* bundle, OSType* creator,
                        std::string* kind, std::string* title, std::uint32_t* max_horizontal,
                        std::uint32_t* max_vertical);

}  // namespace vantorel
