/*
 * Builds the folder dialog from the nib through a control table, fills it from the pane's context,
 * and sends its OK, Cancel and Update commands to actions that get that context as user data.
 * Update sends a SOAP request whose end comes back through FolderFetchEnded, which restores the
 * button and refills the list or shows an alert. Create runs its setup in steps and disposes of
 * the dialog when one fails, and Dispose also empties the control references.
 */
#include "panes/jobcontrol/filing_folder_dialog.h"

#include "device/pane_exchange.h"
#include "device/soap_exchange.h"
#include "framework/alerts.h"
#include "framework/controls.h"
#include "framework/control_table.h"
#include "framework/localized.h"
#include "framework/pane_event_handlers.h"
#include "panes/jobcontrol/folder_list_view.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "platform/secret_fields/secret_fields.h"

namespace vantorel {
namespace jobcontrol {
namespace {

using D = FolderDialogControls;

// Each entry binds a nib control number to a member of the controls; the pass code lock and field
// also install their own handlers for value changes and keys.
constexpr ControlEntry<D> kDialogEntries[] = {
    {.number = kAddressLabelID, .member = &D::addressLabel, .title = TitleFrom::kLabel},
    {.number = kAddressID, .member = &D::address},
    {.number = kSecondAddressID, .member = &D::secondAddress},
    {.number = kUpdateButtonID, .member = &D::updateButton, .title = TitleFrom::kControlTitle},
    {.number = kFetchProgressID, .member = &D::progress},
    {.number = kPassCodeLabelID, .member = &D::passCodeLabel, .title = TitleFrom::kLabel},
    {.number = kPassCodeLockID, .member = &D::passCodeLock, .handler = folderPassButtonEventHandler,
     .events = kOnValueChanged},
    {.number = kPassCodeID, .member = &D::passCode, .handler = folderPassEditTextEventHandler, .events = kOnKeys},
    {.number = kFolderListLabelID, .member = &D::listLabel, .title = TitleFrom::kLabel},
    {.number = kFolderListID, .member = &D::list},
    {.number = kFolderOKButtonID, .member = &D::okButton, .title = TitleFrom::kControlTitle},
    {.number = kFolderCancelButtonID, .member = &D::cancelButton, .title = TitleFrom::kControlTitle},
};
constexpr ControlTable<D> kDialogControls{kFolderDialogSignature, kDialogEntries};

constexpr pf::EventTypeSpec kDialogWindowEvents[] = {kCommandProcessEvent, kWindowCloseEvent};

// OK: the pass code, its lock and the address are kept, and the address and list remembered.
bool AcceptDialog(JobControlContext& context) {
  FilingFolderDialog& dialog = context.folderDialog;
  const FolderDialogControls& d = dialog.controls;
  context.folderPassCode = FieldText(d.passCode);
  context.deviceAddress = FieldText(d.address);
  // Without a folder list there is nothing to remember, so no preference is written; the pass code
  // and address are kept either way.
  if (context.folderList) SaveFolderPreference(&context);
  context.folderPassCodeLocked = IsOn(d.passCodeLock);
  dialog.Accept();
  return true;
}

// Cancel: the folder chosen before comes back.
bool CancelDialog(JobControlContext& context) {
  context.folderDialog.Cancel();
  return true;
}

// Update: asks the device at the typed address for its folders. The button stays dimmed and
// the indicator turns until the fetch ends (FolderFetchEnded), so one fetch runs at a time.
bool StartFolderFetch(JobControlContext& context) {
  const FolderDialogControls& d = context.folderDialog.controls;
  // The address is cut at kAddressMaxBytes (255); an empty field or no prepared exchange still
  // counts as handled but sends nothing.
  const std::string address = FieldText(d.address, kAddressMaxBytes);
  if (address.empty() || !context.soap) return true;
  device::SendSoapRequest(address.c_str(), *context.soap);
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, true);
  return true;
}

// The dialog window's commands, with the pane's context; anything else is not handled.
constexpr CommandAction<JobControlContext> kDialogCommands[] = {
    {pf::kHICommandOK, AcceptDialog},
    {pf::kHICommandCancel, CancelDialog},
    {kUpdateFolderListCommand, StartFolderFetch},
};
constexpr pf::EventHandlerUPP StandardRunAppModalLoopForWindowEventHandlerProc =
    CommandHandler<JobControlContext, kDialogCommands>;

// The dialog's controls set from the pane's values.
pf::OSStatus ShowValues(JobControlContext& context, const FolderDialogControls& d) {
  // Without a known address the field keeps the text the nib gave it.
  if (context.deviceAddress) SetFieldText(d.address, *context.deviceAddress);
  pf::ShowControl(d.address);
  pf::HideControl(d.secondAddress);
  pf::HideControl(d.progress);

  pf::SetControlSecret(d.passCode, true);  // shown and reported as bullets whatever its kind
  SetFieldText(d.passCode, context.folderPassCode);
  // Set on, then off when unlocked, so that the icon is redrawn either way.
  pf::SetControlValue(d.passCodeLock, 1);
  if (!context.folderPassCodeLocked) pf::SetControlValue(d.passCodeLock, 0);

  // The context is attached to the list before its callbacks are installed; a failed install
  // returns before the list is filled, and Create then disposes of the dialog.
  pf::SetControlReference(d.list, &context);
  const pf::OSStatus status = InstallDataBrowserCallbacks(d.list);
  if (status != pf::noErr) return status;
  context.mainFolderName = Localized(context.bundle, kMainFolderText);
  MySetDataBrowser(&context);
  ShowSelectedFolder(context);
  return pf::noErr;
}

}  // namespace
}  // namespace jobcontrol

pf::OSStatus FilingFolderDialog::Create(JobControlContext& context) {
  using namespace jobcontrol;
  // Any item below the main folder (5000) is raised to it, so the dialog opens on a real row, and
  // this is the selection Cancel brings back.
  if (context.selectedFolderItem < kMainFolderItem) context.selectedFolderItem = kMainFolderItem;
  StartFrom(context.selectedFolderItem);
  SetupSteps steps;
  steps([&] {
    return OpenFromNib(context.bundle, kNibName, kFolderDialogWindowName, kDialogControls, controls,
                       StandardRunAppModalLoopForWindowEventHandlerProc, kDialogWindowEvents, &context);
  });
  steps([&] { return ShowValues(context, controls); });
  // A failed step disposes of whatever was made, so a half-built dialog never stays in the
  // context.
  if (!steps.ok()) Dispose();
  return steps.status();
}

void FilingFolderDialog::Dispose() {
  PaneDialog::Dispose();
  // The references are reset so that none of them still points at controls of the disposed window.
  controls = FolderDialogControls{};
}

namespace jobcontrol {

void FolderFetchEnded(JobControlContext* context, bool success) {
  // A fetch may end after the dialog has closed or while another window is in front; then nothing
  // is touched.
  if (!context || !context->folderDialog.InFront()) return;
  const FolderDialogControls& d = context->folderDialog.controls;
  ModalDialogWindow::ShowExchangeRunning(d.updateButton, d.progress, false);
  if (success) {
    // Success means the folder list was replaced, so the browser is refilled and the chosen folder
    // shown again.
    MySetDataBrowser(context);
    ShowSelectedFolder(*context);
  } else {
    vantorel::MyAlert(context->bundle, kFolderFetchFailedMessage,
                      context->soap ? device::AddressTriedText(context->soap->deliverable, context->bundle) : "");
  }
}

pf::OSStatus folderPassEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const FolderDialogControls& d = context->folderDialog.controls;
  // The field's length and the lock's state let the filter refuse keys beyond kDigitFieldMaxLength
  // (8) or any key while the lock is on.
  return FilterDigitFieldEvent(event, FieldLength(d.passCode), kDigitFieldMaxLength, IsOn(d.passCodeLock));
}

pf::OSStatus folderPassButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  pf::ControlRef lock = nullptr;
  // The lock comes from the event's direct object; returning eventNotHandledErr lets the standard
  // handling go on after the icon is set.
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof lock, nullptr, &lock);
  SetLockIconRef(lock);
  return pf::eventNotHandledErr;
}

}  // namespace jobcontrol
}  // namespace vantorel
