// The Job Control pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kJobControlPane = build::ConstantsOf(jobcontrol::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<JobControlContext, kJobControlPane>(); }

}  // namespace vantorel
