// The Color pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kColorPane = build::MakePaneConstants("Color", build::kTalvic ? 270 : 300);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kColorPane>();
}

}  // namespace vantorel
