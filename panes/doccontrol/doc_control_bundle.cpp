// The Document Control pane module: its constants, its operations, and the names of its two
// PPD options, which the module exports beside its factory.
#include "framework/pane_build.h"
#include "panes/doccontrol/doc_control_pane.h"
#include "panes/doccontrol/pane_identity.h"

extern "C" {
__attribute__((visibility("default"))) extern const char kDocControlKey[] = "ARDocControl";
__attribute__((visibility("default"))) extern const char kDocColorKey[] = "ARDocColor";
}

namespace vantorel {
namespace {
constexpr PaneConstants kDocControlPane = build::ConstantsOf(doccontrol::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<DocControlContext, kDocControlPane>(); }

}  // namespace vantorel
