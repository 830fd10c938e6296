// The Billing Code pane module: its constants and its operations.
#include "framework/pane_build.h"
#include "panes/billing/billing_code_pane.h"
#include "panes/billing/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kBillingCodePane = build::ConstantsOf(billing::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<BillingCodeContext, kBillingCodePane>(); }

}  // namespace vantorel
