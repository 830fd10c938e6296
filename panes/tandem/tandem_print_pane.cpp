// The Tandem Print pane's controls and its lifecycle steps.
#include "panes/tandem/tandem_print_pane.h"

#include "device/soap_exchange.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/nib_window.h"
#include "framework/ppd_access.h"
#include "panes/tandem/partner_address_exchange.h"
#include "panes/tandem/tandem_settings_dialog.h"

namespace vantorel {
namespace {

using C = TandemPrintControls;
using tandem::TandemPrintCheckBoxEventHandler, tandem::TandemSettingsButtonEventHandler;

constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kCautionTextID, .member = &C::cautionText},
    {.number = kTandemCheckBoxID, .member = &C::checkBox, .handler = TandemPrintCheckBoxEventHandler,
     .events = kOnHit, .title = TitleFrom::kKeptTitle, .kept = &C::checkBoxTitle},
    {.number = kSettingsButtonID, .member = &C::settingsButton, .handler = TandemSettingsButtonEventHandler,
     .events = kOnHit, .title = TitleFrom::kControlTitle},
};
constexpr ControlTable<C> kPaneControls{kTandemPrintSignature, kPaneEntries};

}  // namespace

TandemPrintContext::TandemPrintContext() = default;

TandemPrintContext::~TandemPrintContext() {
  // A dialog still running its loop is ended first; its handlers go with it.
  if (dialog) dialog->EndModalLoopNow();
}

OSStatus TandemPrintContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  const std::optional<std::string> model = PPDModelName(pf::GetPPDRefFromSession(&session));
  if (!model) return tandem::kNoPPDRecord;
  modelName = *model;
  if (talvic && !FindModelNameBlock(modelName.c_str(), bundle)) return tandem::kUnsupportedModel;

  {
    NibWindow window;
    SetupSteps steps;
    steps([&] { return window.Create(bundle, tandem::kNibName, tandem::kPaneWindowName); });
    steps([&] { return kPaneControls.Embed(controls, window.get(), parent); });
    steps([&] { return kPaneControls.InstallHandlers(controls, handlers, this); });
    if (!steps.ok()) return steps.status();
  }
  SetStaticText(controls.cautionText, bundle, tandem::kCautionTextKey);
  kPaneControls.LocaliseTitles(controls, bundle);
  soap = tandem::PreparePartnerAddressExchange(*this);
  return kNoErr;
}

OSStatus TandemPrintContext::Open() {
  paneOpen = true;
  return kNoErr;
}

OSStatus TandemPrintContext::Close() {
  paneOpen = false;
  return kNoErr;
}

}  // namespace vantorel
