// The Secure Print pane module: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/secureprint/secure_print_pane.h"

namespace vantorel {
namespace {
constexpr PaneConstants kSecurePrintPane =
    build::MakePaneConstants(secureprint::kTitleKey, secureprint::kMaxVerticalSize);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<SecurePrintContext, kSecurePrintPane>(); }

}  // namespace vantorel
