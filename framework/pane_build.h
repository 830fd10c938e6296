#pragma once
// The family of the pane module being compiled, from the definitions cmake/PaneBundle.cmake gives
// a bundle's sources. Included by the bundle module vantorel_add_pane() generates:
//
//   constexpr PaneConstants kMyPane = build::ConstantsOf(mypane::kIdentity);
//   const PaneDefinition& ThisPane() { return DefinePane<MyPaneContext, kMyPane>(); }
#include "framework/pane_identity.h"

#if !defined(VANTOREL_FAMILY)
#error "framework/pane_build.h belongs to sources built by vantorel_add_pane_bundle()"
#endif

namespace vantorel::build {

inline constexpr std::string_view kFamily = VANTOREL_FAMILY;

// The constants of this module's build of `pane` (panes/<dir>/pane_identity.h).
constexpr PaneConstants ConstantsOf(const PaneIdentity& pane) { return PaneConstantsOf(pane, kFamily); }

// A pane made only for tests, outside panes/CMakeLists.txt: its own constants for this module.
constexpr PaneConstants TestPaneConstants(const char* factory_function, const char* factory_uuid,
                                          const char* bundle_identifier, const char* kind_identifier,
                                          const char* title_key, std::uint32_t max_vertical) {
  return PaneConstants{factory_function, factory_uuid, bundle_identifier, kind_identifier, title_key,
                       kPaneMaxHorizontal, max_vertical, kFamily == "talvic"};
}

}  // namespace vantorel::build
