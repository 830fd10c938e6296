#pragma once
// The identity of the pane module being compiled, from the definitions cmake/PaneBundle.cmake
// gives its sources. Include it only from a pane's own sources.
#include <cstdint>

#include "framework/pane_frame.h"

#if !defined(VANTOREL_FAMILY) || !defined(VANTOREL_BUNDLE_IDENTIFIER) || !defined(VANTOREL_KIND_IDENTIFIER) || \
    !defined(VANTOREL_FACTORY_FUNCTION) || !defined(VANTOREL_FACTORY_UUID)
#error "framework/pane_build.h belongs to sources built by vantorel_add_pane_bundle()"
#endif

namespace vantorel::build {

enum class Family { kOrvex, kTalvic };

#if defined(VANTOREL_FAMILY_TALVIC)
inline constexpr Family kFamily = Family::kTalvic;
#else
inline constexpr Family kFamily = Family::kOrvex;
#endif
inline constexpr bool kTalvic = kFamily == Family::kTalvic;

// This build's constants with the pane's own title key and vertical size.
constexpr PaneConstants MakePaneConstants(const char* title_key, std::uint32_t max_vertical) {
  return PaneConstants{
      .factory_function = VANTOREL_FACTORY_FUNCTION,
      .factory_uuid = VANTOREL_FACTORY_UUID,
      .bundle_identifier = VANTOREL_BUNDLE_IDENTIFIER,
      .kind_identifier = VANTOREL_KIND_IDENTIFIER,
      .title_key = title_key,
      .max_horizontal = kPaneMaxHorizontal,
      .max_vertical = max_vertical,
      .talvic = kTalvic,
  };
}

}  // namespace vantorel::build
