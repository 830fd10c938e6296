#include "panes/doccontrol/doc_control_settings_dialog.h"

#include "device/pane_exchange.h"
#include "framework/alerts.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/device_address.h"
#include "framework/settings.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/security_kit_reply.h"

namespace vantorel::doccontrol {
namespace {

DocControlContext* Context(void* user_data) { return static_cast<DocControlContext*>(user_data); }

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
void StartDetection(DocControlContext& context) {
  const D& d = context.dialog->controls;
  const std::string address = AddressText(d, kAddressMaxBytes);
  if (address.empty() || !context.soap) return;
  device::SendSoapRequest(address.c_str(), *context.soap);
  EnableControl(d.updateButton, false);
  pf::ShowControl(d.progress);
}

// OK and Cancel end a running detection quietly: the dialog is going, nothing is left to tell.
void StopDetection(DocControlContext& context) {
  if (!context.soap) return;
  device::CloseSpoolFile(*context.soap);
  device::StopDownload(*context.soap);
}

// OK: the kit check box becomes the pane's kit state; the typed address is kept only when it is
// a dotted quad (the device address the state belongs to); both are remembered.
void AcceptDialog(DocControlContext& context) {
  StopDetection(context);
  DocControlSettingsDialog& dialog = *context.dialog;
  context.kit.installed = IsOn(dialog.controls.kitCheckBox);
  const std::string address = AddressText(dialog.controls, kKeptAddressMaxBytes);
  if (IsAsciiText(address) && BeginsWithDottedQuad(address)) context.kit.knownAddress = address;
  SaveDSKPreference(context);
  dialog.Accept();
}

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
  EnableControl(d.updateButton, true);
  pf::HideControl(d.progress);
  if (!success) {
    MyAlert(context.bundle, kDetectionFailedMessage,
            context.soap ? device::AddressTriedText(context.soap->deliverable, context.bundle) : "");
  }
}

pf::OSStatus MakeSettingsDialog(DocControlContext& context) {
  context.dialog = std::make_unique<DocControlSettingsDialog>();
  DocControlSettingsDialog& dialog = *context.dialog;
  dialog.StartFrom(context.kit);
  SetupSteps steps;
  steps([&] { return dialog.Create(context.bundle, kNibName, kSettingsWindowName); });
  steps([&] { return dialog.FindControls(kDialogControls, dialog.controls, &context); });
  steps([&] {
    ShowValues(context, dialog.controls);
    return dialog.handlers().Install(pf::GetWindowEventTarget(dialog.window()),
                                     StandardRunAppModalLoopForWindowEventHandlerProc, kDialogWindowEvents,
                                     &context);
  });
  if (!steps.ok()) {
    context.dialog.reset();
    return steps.status();
  }
  MySetWindowTitle2(dialog.window(), context.bundle);
  kDialogControls.LocaliseTitles(dialog.controls, context.bundle);
  return pf::noErr;
}

pf::OSStatus CreateDocControlSettingsDialog(DocControlContext& context) {
  const pf::OSStatus status = MakeSettingsDialog(context);
  if (status != pf::noErr) return status;
  const std::weak_ptr<int> alive = context.life;
  context.dialog->Run();
  if (alive.expired()) return status;  // the pane went while the dialog ran
  context.dialog.reset();
  return status;
}

pf::OSStatus StandardRunAppModalLoopForWindowEventHandlerProc(pf::EventHandlerCallRef, pf::EventRef event,
                                                              void* user_data) {
  DocControlContext* context = Context(user_data);
  const std::optional<std::uint32_t> command = CommandOf(event);
  if (!context || !context->dialog || !command) return pf::eventNotHandledErr;
  switch (*command) {
    case kUpdateCommand:
      StartDetection(*context);
      return pf::noErr;
    case pf::kHICommandOK:
      AcceptDialog(*context);
      return pf::noErr;
    case pf::kHICommandCancel:
      StopDetection(*context);
      context->dialog->Cancel();
      return pf::noErr;
    default:
      return pf::eventNotHandledErr;
  }
}

pf::OSStatus addressEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return FilterAddressFieldEvent(event);
}

}  // namespace vantorel::doccontrol
