// The Secure Print pane module: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/secureprint/secure_print_pane.h"
#include "panes/secureprint/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kSecurePrintPane = build::ConstantsOf(secureprint::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<SecurePrintContext, kSecurePrintPane>(); }

}  // namespace vantorel
