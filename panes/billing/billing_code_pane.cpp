// The Billing Code pane's controls and its lifecycle steps.
#include "panes/billing/billing_code_pane.h"

#include "framework/control_table.h"
#include "framework/nib_window.h"
#include "framework/pane_opening.h"
#include "framework/preferences.h"
#include "panes/billing/billing_code_handlers.h"
#include "panes/billing/billing_code_preferences.h"

namespace vantorel {
namespace {

using C = BillingCodeControls;
using billing::holdButtonEventHandler, billing::mainCheckBoxEventHandler, billing::subCheckBoxEventHandler,
    billing::mainCodeEditTextEventHandler, billing::subCodeEditTextEventHandler;

// Each entry ties a ControlID number under kBillingCodeSignature to a member. It can also name the
// group the control sits in, its handler and events, and a kept member that receives the localised
// title. The four code controls all name kCodeGroupID as their group.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kHoldButtonID, .member = &C::holdButton, .handler = holdButtonEventHandler, .events = kOnValueChanged},
    {.number = kCodeGroupID, .member = &C::codeGroup, .title = TitleFrom::kKeptTitle, .kept = &C::groupTitle},
    {.number = kMainCheckBoxID, .member = &C::mainCheckBox, .group = kCodeGroupID,
     .handler = mainCheckBoxEventHandler, .events = kOnValueChanged, .title = TitleFrom::kKeptTitle,
     .kept = &C::mainCheckBoxTitle},
    {.number = kMainCodeID, .member = &C::mainCode, .group = kCodeGroupID, .handler = mainCodeEditTextEventHandler,
     .events = kOnKeys},
    {.number = kSubCheckBoxID, .member = &C::subCheckBox, .group = kCodeGroupID,
     .handler = subCheckBoxEventHandler, .events = kOnValueChanged, .title = TitleFrom::kKeptTitle,
     .kept = &C::subCheckBoxTitle},
    {.number = kSubCodeID, .member = &C::subCode, .group = kCodeGroupID, .handler = subCodeEditTextEventHandler,
     .events = kOnKeys},
};
constexpr ControlTable<C> kPaneControls{kBillingCodeSignature, kPaneEntries};

}  // namespace

// The preference domain is set first, because CheckPreference and LoadRememberedCodes read it. The
// first failing step returns its status, and the preferences are then never touched.
OSStatus BillingCodeContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  preferenceDomain = MakePreferenceDomain(&session);
  if (const OSStatus status = OpenPaneForPrinter(*this, session); status != kNoErr) return status;
  const OSStatus status = OpenPaneWindow(bundle, billing::kNibName, billing::kPaneWindowName, kPaneControls, controls,
                                         parent, handlers, this);
  if (status != kNoErr) return status;
  // The stamp check runs before loading. After a reset, the load therefore sees the reset values:
  // codes absent, check boxes false and hold left at 0.
  billing::CheckPreference(*this);
  billing::LoadRememberedCodes(*this);
  return kNoErr;
}

// SaveRememberedCodes reports whether the store was written, but Close ignores that and always
// returns kNoErr.
OSStatus BillingCodeContext::Close() {
  billing::SaveRememberedCodes(*this);
  return kNoErr;
}

}  // namespace vantorel
