// The Billing Code pane module: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/billing/billing_code_pane.h"

namespace vantorel {
namespace {

constexpr PaneConstants kBillingCodePane = build::MakePaneConstants(billing::kTitleKey, billing::kMaxVerticalSize);

OSStatus Prologue(PaneContext* context, OSType* creator, std::string* kind, std::string* title,
                  std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
  return billing::Prologue(kBillingCodePane, context, creator, kind, title, max_horizontal, max_vertical);
}

}  // namespace

const PaneDefinition& ThisPane() {
  static const PaneDefinition pane{
      kBillingCodePane,
      {Prologue, billing::Initialize, billing::Sync, billing::GetSummaryText, billing::Open, billing::Close,
       billing::Terminate}};
  return pane;
}

}  // namespace vantorel
