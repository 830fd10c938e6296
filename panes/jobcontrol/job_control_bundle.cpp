// The Job Control pane module of one device family: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel {
namespace {

constexpr PaneConstants kJobControlPane = build::MakePaneConstants("Job Control", jobcontrol::kMaxVerticalSize);

OSStatus Prologue(PaneContext* context, OSType* creator, std::string* kind, std::string* title,
                  std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
  return jobcontrol::Prologue(kJobControlPane, build::kTalvic, context, creator, kind, title, max_horizontal,
                              max_vertical);
}

}  // namespace

const PaneDefinition& ThisPane() {
  static const PaneDefinition pane{
      kJobControlPane,
      {Prologue, jobcontrol::Initialize, jobcontrol::Sync, jobcontrol::GetSummaryText, jobcontrol::Open,
       jobcontrol::Close, jobcontrol::Terminate}};
  return pane;
}

}  // namespace vantorel
