// The Tandem Print pane's controls and its lifecycle steps.
#include "panes/tandem/tandem_print_pane.h"

#include "device/soap_exchange.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/nib_window.h"
#include "framework/pane_opening.h"
#include "panes/tandem/partner_address_exchange.h"
#include "panes/tandem/tandem_settings_dialog.h"

namespace vantorel {
namespace {

using C = TandemPrintControls;
using tandem::TandemPrintCheckBoxEventHandler, tandem::TandemSettingsButtonEventHandler;

// Maps each control number to its member, its click handler and where its title comes from; the
// caution text has neither handler nor title.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kCautionTextID, .member = &C::cautionText},
    {.number = kTandemCheckBoxID, .member = &C::checkBox, .handler = TandemPrintCheckBoxEventHandler,
     .events = kOnHit, .title = TitleFrom::kKeptTitle, .kept = &C::checkBoxTitle},
    {.number = kSettingsButtonID, .member = &C::settingsButton, .handler = TandemSettingsButtonEventHandler,
     .events = kOnHit, .title = TitleFrom::kControlTitle},
};
// The signature 'pstp' together with each number finds the control in the window.
constexpr ControlTable<C> kPaneControls{kTandemPrintSignature, kPaneEntries};

}  // namespace

// Defined here, where TandemSettingsDialog and SoapContext are complete types, so their owning
// pointers can be destroyed.
TandemPrintContext::TandemPrintContext() = default;
TandemPrintContext::~TandemPrintContext() = default;

OSStatus TandemPrintContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  // The printer comes first; any failure returns at once and leaves the later steps undone.
  if (const OSStatus status = OpenPaneForPrinter(*this, session); status != kNoErr) return status;
  const OSStatus status = OpenPaneWindow(bundle, tandem::kNibName, tandem::kPaneWindowName, kPaneControls, controls,
                                         parent, handlers, this);
  if (status != kNoErr) return status;
  SetStaticText(controls.cautionText, bundle, tandem::kCautionTextKey);
  // Prepared once and kept in soap for the dialog's Update; if Initialize failed earlier, soap
  // stays empty and Update sends nothing.
  soap = tandem::PreparePartnerAddressExchange(*this);
  return kNoErr;
}

}  // namespace vantorel
