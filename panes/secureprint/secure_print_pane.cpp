// The Secure Print pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kSecurePrintPane = build::MakePaneConstants("IP Printing Settings", 230);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kSecurePrintPane>();
}

}  // namespace vantorel
