// The Color pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/color/color_pane.h"
#include "panes/color/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kColorPane = build::ConstantsOf(color::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<ColorContext, kColorPane>(); }

}  // namespace vantorel
