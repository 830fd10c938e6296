// The Watermarks pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/watermarks/watermarks_pane.h"
#include "panes/watermarks/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kWatermarksPane = build::ConstantsOf(watermarks::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<WatermarksContext, kWatermarksPane>(); }

}  // namespace vantorel
