// The Tandem Print pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kTandemPrintPane = build::MakePaneConstants("Tandem Print", 170);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kTandemPrintPane>();
}

}  // namespace vantorel
