// The Watermarks pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/watermarks/watermarks_pane.h"

namespace vantorel {
namespace {
constexpr PaneConstants kWatermarksPane = build::MakePaneConstants(watermarks::kTitleKey, 378);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<WatermarksContext, kWatermarksPane>(); }

}  // namespace vantorel
