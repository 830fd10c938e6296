// The Billing Code pane module: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/billing/billing_code_pane.h"

namespace vantorel {
namespace {
constexpr PaneConstants kBillingCodePane = build::MakePaneConstants(billing::kTitleKey, billing::kMaxVerticalSize);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<BillingCodeContext, kBillingCodePane>(); }

}  // namespace vantorel
