// The Watermarks pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kWatermarksPane = build::MakePaneConstants("Watermarks", 378);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kWatermarksPane>();
}

}  // namespace vantorel
