#include "panes/doccontrol/doc_control_settings_dialog.h"

#include "device/pane_exchange.h"
#include "framework/alerts.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/device_address.h"
#include "framework/settings.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/security_kit_reply.h"

namespace vantorel {
namespace doccontrol {
namespace {

// One time-out timer per pane deliverable: this module's own.
device::SoapDeliverable& Deliverable() {
  static device::SoapDeliverable deliverable;
  return deliverable;
}

using D = DocControlSettingsControls;

constexpr ControlEntry<D> kDialogEntries[] = {
    {.number = kSettingsTitleID, .member = &D::title, .title = TitleFrom::kControlTitle},
    {.number = kSettingsTextID, .member = &D::text, .title = TitleFrom::kCaption},
    {.number = kAddressFieldID, .member = &D::address, .handler = addressEventHandler, .events = kOnKeys},
    {.number = kKitCheckBoxID, .member = &D::kitCheckBox, .title = TitleFrom::kControlTitle},
    {.number = kDetectProgressID, .member = &D::progress},
    {.number = kUpdateButtonID, .member = &D::updateButton, .title = TitleFrom::kControlTitle},
    {.number = kSettingsOKButtonID, .member = &D::okButton, .title = TitleFrom::kControlTitle},
    {.number = kSettingsCancelButtonID, .member = &D::cancelButton, .title = TitleFrom::kControlTitle},
};
constexpr ControlTable<D> kDialogControls{kDocControlSettingsSignature, kDialogEntries};

constexpr pf::EventTypeSpec kDialogWindowEvents[] = {kCommandProcessEvent, kWindowCloseEvent};

std::string AddressText(const D& d, std::size_t max_bytes) {
  std::string text = FieldText(d.address);
  if (text.size() > max_bytes) text.resize(max_bytes);
  return text;
}

// Update: asks the device at the typed address for its units. The button stays dimmed and the
// indicator turns until the detection ends (DetectionEnded), so one detection runs at a time.
bool StartDetection(DocControlSettingsDialog& dialog) {
  DocControlContext& context = dialog.pane();
  const D& d = dialog.controls;
  const std::string address = AddressText(d, kAddressMaxBytes);
  if (address.empty() || !context.soap) return true;
  device::SendSoapRequest(address.c_str(), *context.soap);
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, true);
  return true;
}

// OK and Cancel end a running detection quietly: the dialog is going, nothing is left to tell.
void StopDetection(DocControlContext& context) {
  if (!context.soap) return;
  device::CloseSpoolFile(*context.soap);
  device::StopDownload(*context.soap);
}

// OK: the kit check box becomes the pane's kit state; the typed address is kept only when it is
// a dotted quad (the device address the state belongs to); both are remembered.
bool AcceptDialog(DocControlSettingsDialog& dialog) {
  DocControlContext& context = dialog.pane();
  context.kit.installed = IsOn(dialog.controls.kitCheckBox);
  const std::string address = AddressText(dialog.controls, kKeptAddressMaxBytes);
  if (IsAsciiText(address) && IsDottedQuad(address)) context.kit.knownAddress = address;
  SaveDSKPreference(context);
  dialog.Accept();
  return true;
}

// The dialog window's commands; anything else is not handled. Cancel leaves the kit state as it
// was; both end a running detection (the dialog's EndsWith).
constexpr CommandAction<DocControlSettingsDialog> kDialogCommands[] = {
    {kUpdateCommand, StartDetection},
    {pf::kHICommandOK, AcceptDialog},
    {pf::kHICommandCancel, CancelDialog<DocControlSettingsDialog>},
};
constexpr pf::EventHandlerUPP StandardRunAppModalLoopForWindowEventHandlerProc =
    CommandHandler<DocControlSettingsDialog, kDialogCommands>;

// The dialog's controls set from the pane's kit state.
void ShowValues(const DocControlContext& context, const D& d) {
  if (context.kit.knownAddress) SetFieldText(d.address, *context.kit.knownAddress);
  pf::SetControlValue(d.kitCheckBox, context.kit.installed ? 1 : 0);
  pf::HideControl(d.progress);
}

}  // namespace

std::unique_ptr<device::SoapContext> PrepareSecurityKitExchange(DocControlContext& context) {
  DocControlContext* owner = &context;
  const auto parser = [owner](std::string reply) {
    const std::optional<bool> installed = ReadSecurityKitReply(reply);
    if (!installed) return false;
    // The check box shows what the device said; the pane's state changes only with OK.
    if (owner->dialog && owner->dialog->exists()) pf::SetControlValue(owner->dialog->controls.kitCheckBox, *installed);
    return true;
  };
  return device::MakePaneExchange(Deliverable(), context.bundle, kUnitListRequest, kUnitListSpoolFile, parser,
                                  [owner](bool success) { DetectionEnded(*owner, success); });
}

void DetectionEnded(DocControlContext& context, bool success) {
  if (!context.dialog || !context.dialog->InFront()) return;
  const D& d = context.dialog->controls;
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, false);
  if (!success) {
    MyAlert(context.bundle, kDetectionFailedMessage,
            context.soap ? device::AddressTriedText(context.soap->deliverable, context.bundle) : "");
  }
}

pf::OSStatus MakeSettingsDialog(DocControlContext& context) {
  context.dialog = std::make_unique<DocControlSettingsDialog>(context);
  const pf::OSStatus status = context.dialog->Create();
  if (status != pf::noErr) context.dialog.reset();
  return status;
}

pf::OSStatus CreateDocControlSettingsDialog(DocControlContext& context) {
  context.dialog = std::make_unique<DocControlSettingsDialog>(context);
  return RunPaneDialog(context.dialog, context.life);
}

}  // namespace doccontrol

pf::OSStatus DocControlSettingsDialog::Create() {
  using namespace doccontrol;
  DocControlContext& context = pane_;
  StartFrom(context.kit);
  EndsWith([&context] { StopDetection(context); });
  const pf::OSStatus status = OpenFromNib(context.bundle, kNibName, kSettingsWindowName, kDialogControls, controls,
                                          StandardRunAppModalLoopForWindowEventHandlerProc, kDialogWindowEvents, this);
  if (status == pf::noErr) ShowValues(context, controls);
  return status;
}

namespace doccontrol {

pf::OSStatus addressEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return FilterAddressFieldEvent(event);
}

}  // namespace doccontrol
}  // namespace vantorel
