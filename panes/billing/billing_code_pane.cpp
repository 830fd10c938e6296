// The Billing Code pane's lifecycle: Prologue, Initialize, Sync, Open, Close, Terminate
// (GetSummaryText is in billing_code_summary.cpp).
#include "panes/billing/billing_code_pane.h"

#include <ctime>
#include <new>

#include "framework/nib_window.h"
#include "framework/pane_identity.h"
#include "framework/ppd_model_name.h"
#include "framework/preference_domain.h"
#include "framework/settings_dictionary.h"
#include "panes/billing/billing_code_controls.h"
#include "panes/billing/billing_code_preferences.h"
#include "panes/billing/billing_code_sync.h"

namespace vantorel::billing {
namespace {

BillingCodeContext* Context(PaneContext context) { return static_cast<BillingCodeContext*>(context); }

}  // namespace

OSStatus Prologue(const PaneConstants& constants, PaneContext* context, OSType* creator, std::string* kind,
                  std::string* title, std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
  if (!context) return kPaneNoContext;
  auto* pane = new (std::nothrow) BillingCodeContext;
  *context = pane;
  if (!pane) return kPaneNoContext;
  pane->bundle = FindPaneBundle(constants);
  ReportPaneIdentity(constants, pane->bundle, creator, kind, &pane->title, max_horizontal, max_vertical);
  if (title) *title = pane->title;
  return kNoErr;
}

OSStatus Initialize(PaneContext context, std::uint32_t*, void*, pf::Control* parent, pf::PrintSession* session) {
  BillingCodeContext* pane = Context(context);
  if (!pane || !session) return kPaneNoContext;
  pane->preferenceDomain = MakePreferenceDomain(session);

  const std::optional<std::string> model = PPDModelName(pf::GetPPDRefFromSession(session));
  if (!model) return kNoPPDRecord;
  pane->modelName = *model;

  {
    NibWindow window;
    pf::OSStatus status = window.Create(pane->bundle, kNibName, kPaneWindowName);
    if (status == pf::noErr) status = EmbedPaneControls(*pane, window.get(), parent);
    if (status != pf::noErr) return status;
  }
  LocalisePaneTitles(*pane);
  CheckPreference(*pane);
  LoadRememberedCodes(*pane);
  return Sync(context, session, kSyncSettingsToControls);
}

OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction) {
  BillingCodeContext* pane = Context(context);
  if (!pane || !session) return kPaneSyncNoContext;
  pf::PPDDictionary* ppd = nullptr;
  const OSStatus status = GetSettingsDictionary(session, nullptr, &ppd);
  if (status != kNoErr) return status;
  if (direction == kSyncSettingsToControls)
    ReadSettings(*pane, *ppd);
  else if (direction == kSyncControlsToSettings)
    WriteSettings(*pane, *ppd, std::time(nullptr));
  return kNoErr;
}

OSStatus Open(PaneContext context) { return Context(context) ? kNoErr : kPaneNoContext; }

OSStatus Close(PaneContext context) {
  BillingCodeContext* pane = Context(context);
  if (!pane) return kPaneNoContext;
  SaveRememberedCodes(*pane);
  return kNoErr;
}

OSStatus Terminate(PaneContext context, OSStatus) {
  BillingCodeContext* pane = Context(context);
  if (!pane) return kPaneNoContext;
  delete pane;  // its handlers go with it
  return kNoErr;
}

}  // namespace vantorel::billing
