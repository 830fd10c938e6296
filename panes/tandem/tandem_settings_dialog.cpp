// The tandem settings dialog: its controls, its commands and the end of an exchange.
#include "panes/tandem/tandem_settings_dialog.h"

#include "device/pane_exchange.h"
#include "device/soap_exchange.h"
#include "framework/alerts.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/device_address.h"
#include "framework/settings.h"

namespace vantorel {
namespace tandem {
namespace {

using D = TandemDialogControls;

constexpr ControlEntry<D> kDialogEntries[] = {
    {.number = kTandemOKButtonID, .member = &D::okButton, .title = TitleFrom::kControlTitle},
    {.number = kTandemCancelButtonID, .member = &D::cancelButton, .title = TitleFrom::kControlTitle},
    {.number = kAddressGroupID, .member = &D::group, .title = TitleFrom::kControlTitle},
    {.number = kOwnAddressLabelID, .member = &D::ownLabel, .group = kAddressGroupID, .title = TitleFrom::kLabel},
    {.number = kOwnAddressID, .member = &D::ownAddress, .group = kAddressGroupID},
    {.number = kPartnerAddressLabelID, .member = &D::partnerLabel, .group = kAddressGroupID,
     .title = TitleFrom::kLabel},
    {.number = kPartnerAddressID, .member = &D::partnerAddress, .group = kAddressGroupID,
     .handler = tSettingsSlaveEventHandler, .events = kOnKeys},
    {.number = kUpdateButtonID, .member = &D::updateButton, .group = kAddressGroupID,
     .title = TitleFrom::kControlTitle},
    {.number = kProgressID, .member = &D::progress, .group = kAddressGroupID},
};
constexpr ControlTable<D> kDialogControls{kTandemDialogSignature, kDialogEntries};

constexpr pf::EventTypeSpec kDialogWindowEvents[] = {kCommandProcessEvent};

// Update: asks this printer, at the typed address, for its partner's address. The button stays
// dimmed and the indicator turns until the exchange ends, so one exchange runs at a time.
bool StartPartnerFetch(TandemSettingsDialog& dialog) {
  TandemPrintContext& context = dialog.pane();
  const D& d = dialog.controls;
  const std::string address = FieldText(d.ownAddress, kOwnAddressMaxBytes);
  if (address.empty() || !context.soap) return true;
  device::SendSoapRequest(address.c_str(), *context.soap);
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, true);
  return true;
}

// OK and Cancel end a running exchange without its completion's effects.
void StopPartnerFetch(TandemSettingsDialog& dialog) {
  if (dialog.pane().soap) device::StopDownload(*dialog.pane().soap);
  ModalDialogWindow::ShowExchangeRunning(dialog.controls.updateButton, dialog.controls.progress, false);
}

// OK: the partner field must be a dotted quad; otherwise the dialog stays.
bool AcceptPartner(TandemSettingsDialog& dialog) {
  std::string partner = FieldText(dialog.controls.partnerAddress, kPartnerAddressMaxLength);
  if (!IsAsciiText(partner) || !IsDottedQuad(partner)) return false;
  dialog.pane().partnerAddress = std::move(partner);
  dialog.Accept();
  return true;
}

// The dialog window's commands; anything else is not handled. Cancel leaves the partner address
// as it was; both end a running exchange (the dialog's EndsWith).
constexpr CommandAction<TandemSettingsDialog> kDialogCommands[] = {
    {kUpdateCommand, StartPartnerFetch},
    {pf::kHICommandOK, AcceptPartner},
    {pf::kHICommandCancel, CancelDialog<TandemSettingsDialog>},
};
constexpr pf::EventHandlerUPP StandardRunAppModalLoopForWindowEventHandlerProc =
    CommandHandler<TandemSettingsDialog, kDialogCommands>;

}  // namespace
}  // namespace tandem

pf::OSStatus TandemSettingsDialog::Create() {
  using namespace tandem;
  TandemPrintContext& pane = pane_;
  StartFrom(pane.partnerAddress);
  EndsWith([this] { StopPartnerFetch(*this); });
  const pf::OSStatus status = OpenFromNib(pane.bundle, kNibName, kDialogWindowName, kDialogControls, controls,
                                          StandardRunAppModalLoopForWindowEventHandlerProc, kDialogWindowEvents, this);
  if (status != pf::noErr) return status;
  if (pane.ownAddress) SetFieldText(controls.ownAddress, *pane.ownAddress);
  if (pane.partnerAddress) SetFieldText(controls.partnerAddress, *pane.partnerAddress);
  pf::HideControl(controls.progress);
  return pf::noErr;
}

namespace tandem {

pf::OSStatus CreateTandemSettingsDialog(TandemPrintContext& context) {
  if (context.dialog) return pf::noErr;  // already open: its loop runs further up
  context.dialog = std::make_unique<TandemSettingsDialog>(context);
  // However its loop ended, the dialog's exchange ends with it.
  return RunPaneDialog(context.dialog, context.life, [&context] {
    if (context.soap) device::StopDownload(*context.soap);
  });
}

void PartnerFetchEnded(TandemPrintContext& context, bool success) {
  if (!context.dialog || !context.dialog->InFront()) return;
  const D& d = context.dialog->controls;
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, false);
  if (success && context.readAddress) {
    SetFieldText(d.partnerAddress, *context.readAddress);
  } else if (!success) {
    MyAlert(context.bundle, kPartnerFetchFailedMessage,
            context.soap ? device::AddressTriedText(context.soap->deliverable, context.bundle) : "");
  }
}

pf::OSStatus tSettingsSlaveEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return FilterAddressFieldEvent(event);
}

}  // namespace tandem
}  // namespace vantorel
