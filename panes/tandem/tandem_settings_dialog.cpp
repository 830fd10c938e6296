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

TandemPrintContext* Context(void* user_data) { return static_cast<TandemPrintContext*>(user_data); }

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
void StartPartnerFetch(TandemPrintContext& context, const D& d) {
  std::string address = FieldText(d.ownAddress);
  if (address.size() > kOwnAddressMaxBytes) address.resize(kOwnAddressMaxBytes);
  if (address.empty() || !context.soap) return;
  device::SendSoapRequest(address.c_str(), *context.soap);
  EnableControl(d.updateButton, false);
  pf::ShowControl(d.progress);
}

// OK and Cancel end a running exchange without its completion's effects.
void StopPartnerFetch(TandemPrintContext& context, const D& d) {
  if (context.soap) device::StopDownload(*context.soap);
  EnableControl(d.updateButton, true);
  pf::HideControl(d.progress);
}

// OK: the partner field must begin with a dotted quad; otherwise the dialog stays.
bool AcceptPartner(TandemPrintContext& context, TandemSettingsDialog& dialog) {
  const D& d = dialog.controls;
  std::string partner = FieldText(d.partnerAddress);
  if (partner.size() > kPartnerAddressMaxLength) partner.resize(kPartnerAddressMaxLength);
  if (!IsAsciiText(partner) || !BeginsWithDottedQuad(partner)) return false;
  StopPartnerFetch(context, d);
  context.partnerAddress = std::move(partner);
  dialog.Accept();
  return true;
}

}  // namespace
}  // namespace tandem

pf::OSStatus TandemSettingsDialog::Create() {
  using namespace tandem;
  TandemPrintContext& pane = pane_;
  StartFrom(pane.partnerAddress);
  SetupSteps steps;
  steps([&] { return ModalDialogWindow::Create(pane.bundle, kNibName, kDialogWindowName); });
  steps([&] { return FindControls(kDialogControls, controls, &pane); });
  steps([&] {
    return handlers().Install(pf::GetWindowEventTarget(window()), StandardRunAppModalLoopForWindowEventHandlerProc,
                              kDialogWindowEvents, &pane);
  });
  if (!steps.ok()) {
    Dispose();
    return steps.status();
  }
  if (pane.ownAddress) SetFieldText(controls.ownAddress, *pane.ownAddress);
  if (pane.partnerAddress) SetFieldText(controls.partnerAddress, *pane.partnerAddress);
  pf::HideControl(controls.progress);
  MySetWindowTitle2(window(), pane.bundle);
  kDialogControls.LocaliseTitles(controls, pane.bundle);
  return pf::noErr;
}

namespace tandem {

pf::OSStatus CreateTandemSettingsDialog(TandemPrintContext& context) {
  if (context.dialog) return pf::noErr;  // already open: its loop runs further up
  context.dialog = std::make_unique<TandemSettingsDialog>(context);
  const pf::OSStatus status = context.dialog->Create();
  if (status == pf::noErr) {
    const std::weak_ptr<int> alive = context.life;
    context.dialog->Run();
    if (alive.expired()) return status;
  }
  // However its loop ended, the dialog's exchange ends with it.
  if (context.soap) device::StopDownload(*context.soap);
  context.dialog.reset();
  return status;
}

void PartnerFetchEnded(TandemPrintContext& context, bool success) {
  if (!context.dialog || !context.dialog->InFront()) return;
  const D& d = context.dialog->controls;
  EnableControl(d.updateButton, true);
  pf::HideControl(d.progress);
  if (success && context.readAddress) {
    SetFieldText(d.partnerAddress, *context.readAddress);
  } else if (!success) {
    MyAlert(context.bundle, kPartnerFetchFailedMessage,
            context.soap ? device::AddressTriedText(context.soap->deliverable, context.bundle) : "");
  }
}

pf::OSStatus StandardRunAppModalLoopForWindowEventHandlerProc(pf::EventHandlerCallRef, pf::EventRef event,
                                                              void* user_data) {
  TandemPrintContext* context = Context(user_data);
  const std::optional<std::uint32_t> command = CommandOf(event);
  if (!context || !context->dialog || !command) return pf::eventNotHandledErr;
  TandemSettingsDialog& dialog = *context->dialog;
  switch (*command) {
    case kUpdateCommand:
      StartPartnerFetch(*context, dialog.controls);
      return pf::noErr;
    case pf::kHICommandOK:
      return AcceptPartner(*context, dialog) ? pf::noErr : pf::eventNotHandledErr;
    case pf::kHICommandCancel:
      StopPartnerFetch(*context, dialog.controls);
      dialog.Cancel();
      return pf::noErr;
    default:
      return pf::eventNotHandledErr;
  }
}

pf::OSStatus tSettingsSlaveEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return FilterAddressFieldEvent(event);
}

}  // namespace tandem
}  // namespace vantorel
