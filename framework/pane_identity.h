#pragma once
// A pane's identity as panes/CMakeLists.txt declares it (vantorel_add_pane): its name, title key,
// factory function, its place in the dialog, the PPD options it shows itself and one build per
// device family. The build generates panes/<dir>/pane_identity.h with the pane's kIdentity; the
// bundle module and the tests take their constants from there and nowhere else.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "framework/pane_frame.h"

namespace vantorel {

struct PaneBuildIdentity {
  const char* family;             // "orvex" or "talvic"
  const char* factory_uuid;       // fixed for the deployment, one per family build
  const char* bundle_identifier;  // "vantorel.print.pde.<family>.<Name>"
  const char* kind_identifier;    // bundle identifier + "Kind"
  std::uint32_t max_vertical;
};

struct PaneIdentity {
  const char* name;              // "JobControl": the bundle's last identifier part
  const char* deliverable;       // "jobpane": the bundle targets are <deliverable>_<family>
  const char* title_key;         // English title, the key of the localised title
  const char* factory_function;  // "Vantorel<Name>PluginFactory"
  int order;                     // place in the dialog, from 1
  std::span<const PaneBuildIdentity> builds;
  std::span<const char* const> claimed_options;  // keywords, or beginnings ending in "*"
};

constexpr PaneConstants PaneConstantsOf(const PaneIdentity& pane, const PaneBuildIdentity& build) {
  return PaneConstants{
      .factory_function = pane.factory_function,
      .factory_uuid = build.factory_uuid,
      .bundle_identifier = build.bundle_identifier,
      .kind_identifier = build.kind_identifier,
      .title_key = pane.title_key,
      .max_horizontal = kPaneMaxHorizontal,
      .max_vertical = build.max_vertical,
      .talvic = std::string_view(build.family) == "talvic",
  };
}

// The constants of the pane's build for `family`; a family the pane is not built for is a
// compile-time error where this is evaluated as a constant.
constexpr PaneConstants PaneConstantsOf(const PaneIdentity& pane, std::string_view family) {
  // No pointer to the build: a sanitizer build does not fold its comparison with null.
  for (const PaneBuildIdentity& build : pane.builds) {
    if (family == build.family) return PaneConstantsOf(pane, build);
  }
  throw std::invalid_argument("the pane is not built for this family");
}

}  // namespace vantorel
