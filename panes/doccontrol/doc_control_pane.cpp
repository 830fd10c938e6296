// The Document Control pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kDocControlPane = build::MakePaneConstants("Document Control", 300);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kDocControlPane>();
}

}  // namespace vantorel
