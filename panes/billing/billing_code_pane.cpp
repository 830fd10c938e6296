// The Billing Code pane: stand-in until the pane itself is built (framework/pane_stub.h).
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kBillingCodePane = build::MakePaneConstants("Billing Code", 210);
}  // namespace

const PaneDefinition& ThisPane() {
  static const PaneDefinition pane{kBillingCodePane, StubPane<kBillingCodePane>::kOperations};
  return pane;
}

}  // namespace vantorel
