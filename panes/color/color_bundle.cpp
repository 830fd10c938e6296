// The Color pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/color/color_pane.h"

namespace vantorel {
namespace {
constexpr PaneConstants kColorPane = build::MakePaneConstants(color::kTitleKey, build::kTalvic ? 270 : 300);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<ColorContext, kColorPane>(); }

}  // namespace vantorel
