#include "panes/jobcontrol/filing_folder_dialog.h"

#include "device/soap_exchange.h"
#include "framework/edit_key_filter.h"
#include "framework/field_text.h"
#include "framework/lock_icon.h"
#include "framework/pane_event_handlers.h"
#include "framework/title_helpers.h"
#include "panes/jobcontrol/folder_list_view.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "platform/secret_fields/secret_fields.h"

namespace vantorel::jobcontrol {
namespace {

JobControlContext* Context(void* user_data) { return static_cast<JobControlContext*>(user_data); }

void CloseDialog(const JobControlContext& context) { pf::QuitAppModalLoopForWindow(context.folderDialog); }

// OK: the pass code, its lock and the address are kept, and the address and list remembered.
void AcceptDialog(JobControlContext& context) {
  const FolderDialogControls& d = context.folderControls;
  context.folderPassCode = FieldText(d.passCode);
  context.deviceAddress = FieldText(d.address);
  if (context.folderList) SaveFolderPreference(&context);
  context.folderPassCodeLocked = IsOn(d.passCodeLock);
  CloseDialog(context);
}

void CancelDialog(JobControlContext& context) {
  context.selectedFolderItem = context.savedFolderItem;
  CloseDialog(context);
}

// Update: asks the device at the typed address for its folders. The button stays dimmed and
// the indicator turns until the fetch ends (FolderFetchEnded), so one fetch runs at a time.
void StartFolderFetch(JobControlContext& context) {
  const FolderDialogControls& d = context.folderControls;
  std::string address = FieldText(d.address);
  if (address.size() > kAddressMaxBytes) address.resize(kAddressMaxBytes);
  if (address.empty() || !context.soap) return;
  device::SendSoapRequest(address.c_str(), *context.soap);
  EnableControl(d.updateButton, false);
  pf::ShowControl(d.progress);
}

// Runs the steps of building the dialog in order and keeps the first failure.
class DialogBuilder {
 public:
  explicit DialogBuilder(JobControlContext& context) : context_(context) {}

  void Find(std::int32_t number, pf::ControlRef* out) {
    const pf::ControlID id{kFolderDialogSignature, number};
    if (ok()) status_ = pf::GetControlByID(context_.folderDialog, &id, out);
  }
  void Handle(pf::EventTargetRef target, pf::EventHandlerUPP handler, std::initializer_list<pf::EventTypeSpec> events) {
    const std::vector<pf::EventTypeSpec> list(events);
    if (ok())
      status_ = pf::InstallEventHandler(target, handler, static_cast<std::uint32_t>(list.size()), list.data(), &context_,
                                        nullptr);
  }
  void Step(pf::OSStatus status) {
    if (ok()) status_ = status;
  }
  bool ok() const { return status_ == pf::noErr; }
  pf::OSStatus status() const { return status_; }

 private:
  JobControlContext& context_;
  pf::OSStatus status_ = pf::noErr;
};

pf::OSStatus BuildDialog(JobControlContext& context) {
  FolderDialogControls& d = context.folderControls;
  DialogBuilder build(context);

  if (context.selectedFolderItem < kMainFolderItem) context.selectedFolderItem = kMainFolderItem;
  context.savedFolderItem = context.selectedFolderItem;

  build.Find(kAddressLabelID, &d.addressLabel);
  build.Find(kAddressID, &d.address);
  build.Find(kSecondAddressID, &d.secondAddress);
  if (!build.ok()) return build.status();
  if (context.deviceAddress) SetFieldText(d.address, *context.deviceAddress);
  pf::ShowControl(d.address);
  pf::HideControl(d.secondAddress);

  build.Find(kUpdateButtonID, &d.updateButton);
  build.Find(kFetchProgressID, &d.progress);
  if (build.ok()) pf::HideControl(d.progress);
  build.Find(kPassCodeLabelID, &d.passCodeLabel);
  build.Find(kPassCodeLockID, &d.passCodeLock);
  build.Handle(pf::GetControlEventTarget(d.passCodeLock), folderPassButtonEventHandler, {kValueChangedEvent});
  build.Find(kPassCodeID, &d.passCode);
  build.Handle(pf::GetControlEventTarget(d.passCode), folderPassEditTextEventHandler,
               {kRawKeyDownEvent, kCommandProcessEvent, kRawKeyRepeatEvent});
  if (!build.ok()) return build.status();
  pf::SetControlSecret(d.passCode, true);  // shown and reported as bullets whatever its kind

  SetFieldText(d.passCode, context.folderPassCode);
  // Set on, then off when unlocked, so that the icon is redrawn either way.
  pf::SetControlValue(d.passCodeLock, 1);
  if (!context.folderPassCodeLocked) pf::SetControlValue(d.passCodeLock, 0);

  build.Find(kFolderListLabelID, &d.listLabel);
  build.Find(kFolderListID, &d.list);
  if (!build.ok()) return build.status();
  pf::SetControlReference(d.list, &context);
  build.Step(InstallDataBrowserCallbacks(d.list));
  if (!build.ok()) return build.status();
  context.mainFolderName = context.bundle ? context.bundle->Localized(kMainFolderText) : std::string(kMainFolderText);
  MySetDataBrowser(&context);
  ShowSelectedFolder(context);

  build.Handle(pf::GetWindowEventTarget(context.folderDialog), StandardRunAppModalLoopForWindowEventHandlerProc,
               {kCommandProcessEvent, {pf::kEventClassWindow, pf::kEventWindowClose}});
  if (!build.ok()) return build.status();

  const pf::Bundle* bundle = context.bundle;
  MySetWindowTitle2(context.folderDialog, bundle);
  for (std::int32_t button : {kFolderOKButtonID, kFolderCancelButtonID}) {
    pf::ControlRef control = nullptr;
    build.Find(button, &control);
    if (build.ok()) MySetControlTitle2(control, bundle);
  }
  SetStaticTextTitle2(d.listLabel, bundle);
  SetStaticTextTitle2(d.addressLabel, bundle);
  MySetControlTitle2(d.updateButton, bundle);
  SetStaticTextTitle2(d.passCodeLabel, bundle);
  return build.status();
}

}  // namespace

pf::OSStatus CreateFilingFolderDialog(JobControlContext* context) {
  if (!context) return pf::paramErr;
  DisposeFilingFolderDialog(context);
  pf::IBNibRef nib;
  pf::OSStatus status = pf::CreateNibReferenceWithCFBundle(context->bundle, kNibName, &nib);
  if (status != pf::noErr) return status;
  status = pf::CreateWindowFromNib(nib, kFolderDialogWindowName, &context->folderDialog);
  if (status == pf::noErr) status = BuildDialog(*context);
  pf::DisposeNibReference(nib);
  return status;
}

void ShowFilingFolderDialog(JobControlContext* context) {
  if (!context || !context->folderDialog) return;
  pf::WindowRef dialog = context->folderDialog;
  pf::WindowRef print_dialog = pf::FrontWindow();
  pf::RepositionWindow(dialog, print_dialog,
                       print_dialog ? pf::kWindowCenterOnParentWindow : pf::kWindowCenterOnMainScreen);
  pf::ShowWindow(dialog);
  pf::RunAppModalLoopForWindow(dialog);
  if (pf::IsValidWindowHandle(dialog)) pf::HideWindow(dialog);
}

void DisposeFilingFolderDialog(JobControlContext* context) {
  if (!context) return;
  if (context->folderDialog) pf::DisposeWindow(context->folderDialog);
  context->folderDialog = nullptr;
  context->folderControls = FolderDialogControls{};
}

void FolderFetchEnded(JobControlContext* context, bool success) {
  if (!context || !context->folderDialog || pf::FrontWindow() != context->folderDialog) return;
  const FolderDialogControls& d = context->folderControls;
  EnableControl(d.updateButton, true);
  pf::HideControl(d.progress);
  if (success) {
    MySetDataBrowser(context);
    ShowSelectedFolder(*context);
  } else {
    MyAlert(context, kFolderFetchFailedMessage);
  }
}

pf::OSStatus StandardRunAppModalLoopForWindowEventHandlerProc(pf::EventHandlerCallRef, pf::EventRef event,
                                                              void* user_data) {
  JobControlContext* context = Context(user_data);
  if (!context || pf::GetEventClass(event) != pf::kEventClassCommand ||
      pf::GetEventKind(event) != pf::kEventCommandProcess)
    return pf::eventNotHandledErr;
  pf::HICommand command;
  if (pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeHICommand, nullptr, sizeof command, nullptr,
                            &command) != pf::noErr)
    return pf::eventNotHandledErr;
  switch (command.commandID) {
    case pf::kHICommandOK:
      AcceptDialog(*context);
      return pf::noErr;
    case pf::kHICommandCancel:
      CancelDialog(*context);
      return pf::noErr;
    case kUpdateFolderListCommand:
      StartFolderFetch(*context);
      return pf::noErr;
    default:
      return pf::eventNotHandledErr;
  }
}

pf::OSStatus folderPassEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  JobControlContext* context = Context(user_data);
  if (!context) return pf::eventNotHandledErr;
  const FolderDialogControls& d = context->folderControls;
  return FilterDigitFieldEvent(event, FieldLength(d.passCode), kDigitFieldMaxLength, IsOn(d.passCodeLock));
}

pf::OSStatus folderPassButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  pf::ControlRef lock = nullptr;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof lock, nullptr, &lock);
  SetLockIconRef(lock);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::jobcontrol
