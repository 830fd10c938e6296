// The Tandem Print pane module of each family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/tandem/tandem_print_pane.h"
#include "panes/tandem/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kTandemPrintPane = build::ConstantsOf(tandem::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<TandemPrintContext, kTandemPrintPane>(); }

}  // namespace vantorel
