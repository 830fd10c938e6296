#pragma once
// Building the pane from the nib window: the hold button and the code group moved into the
// print dialog's user pane with their handlers, then labelled in the user's language.
#include "panes/billing/billing_code_context.h"

namespace vantorel::billing {

// Finds the pane's controls in the nib window, moves them into `parent` and installs their
// handlers; stops at the first failing step with its status.
pf::OSStatus EmbedPaneControls(BillingCodeContext& context, pf::WindowRef nib_window, pf::ControlRef parent);

// Localises the titles of the code group and both check boxes, keeping them in the context.
void LocalisePaneTitles(BillingCodeContext& context);

}  // namespace vantorel::billing
