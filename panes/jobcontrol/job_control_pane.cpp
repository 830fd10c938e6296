// The Job Control pane's controls table and its lifecycle steps.
#include "panes/jobcontrol/job_control_pane.h"

#include <ctime>

#include "device/soap_exchange.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/localized.h"
#include "framework/pane_opening.h"
#include "framework/preferences.h"
#include "framework/alerts.h"
#include "panes/jobcontrol/folder_list_exchange.h"
#include "panes/jobcontrol/hard_disk_option.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "panes/jobcontrol/job_control_sync.h"
#include "platform/secret_fields/secret_fields.h"

namespace vantorel {

JobControlContext::JobControlContext() = default;
// A folder dialog still running its loop is ended first; its handlers go with it.
JobControlContext::~JobControlContext() { folderDialog.EndModalLoopNow(); }

namespace jobcontrol {
namespace {

using C = JobControlControls;

// Each entry names a control by number, the member that holds it, and the group it sits in (none
// for top-level controls). It also gives the control's handler and events, where its localised
// title comes from, and, for kKeptTitle and kEditText, the member that keeps the result.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kRetentionSwitchID, .member = &C::retentionSwitch, .handler = retentionCheckBoxEventHandler,
     .events = kOnHit, .title = TitleFrom::kKeptTitle, .kept = &C::retentionSwitchTitle},
    {.number = kFilingGroupID, .member = &C::filingGroup, .title = TitleFrom::kControlTitle},
    {.number = kFilingChoiceID, .member = &C::filingChoice, .group = kFilingGroupID,
     .handler = filingRadioButtonEventHandler, .events = kOnHit, .title = TitleFrom::kButtons,
     .buttons = kFilingChoiceCount},
    {.number = kFolderButtonID, .member = &C::folderButton, .group = kFilingGroupID,
     .handler = filingStoredEventHandler, .events = kOnHit, .title = TitleFrom::kControlTitle},
    {.number = kRetentionGroupID, .member = &C::retentionGroup, .title = TitleFrom::kControlTitle},
    {.number = kRetentionChoiceID, .member = &C::retentionChoice, .group = kRetentionGroupID,
     .handler = retentionRadioButtonEventHandler, .events = kOnHit, .title = TitleFrom::kButtons,
     .buttons = kRetentionChoiceCount},
    {.number = kPinLabelID, .member = &C::pinLabel, .group = kRetentionGroupID, .title = TitleFrom::kLabel},
    {.number = kPinID, .member = &C::pin, .group = kRetentionGroupID, .handler = suspendKeyEditTextEventHandler,
     .events = kOnKeys},
    {.number = kPinLockID, .member = &C::pinLock, .group = kRetentionGroupID,
     .handler = suspendKeyButtonEventHandler, .events = kOnValueChanged},
    {.number = kLoginAuthenticationID, .member = &C::loginAuthentication,
     .handler = authenticationRadioButtonEventHandler, .events = kOnHit, .title = TitleFrom::kControlTitle},
    {.number = kLoginNameLabelID, .member = &C::loginNameLabel, .title = TitleFrom::kLabel},
    {.number = kLoginNameID, .member = &C::loginName, .handler = loginNameEditTextEventHandler,
     .events = kOnKeys | kOnHit},
    {.number = kLoginNameLockID, .member = &C::loginNameLock, .handler = loginNameButtonEventHandler,
     .events = kOnHit},
    {.number = kPasswordLabelID, .member = &C::passwordLabel, .title = TitleFrom::kLabel},
    {.number = kPasswordID, .member = &C::password, .handler = passwordEditTextEventHandler, .events = kOnKeys},
    {.number = kPasswordLockID, .member = &C::passwordLock, .handler = passwordButtonEventHandler,
     .events = kOnValueChanged},
    {.number = kUserNumberAuthenticationID, .member = &C::userNumberAuthentication,
     .handler = userNumberRadioButtonEventHandler, .events = kOnHit, .title = TitleFrom::kControlTitle},
    {.number = kUserNumberID, .member = &C::userNumber, .handler = userNumberEditTextEventHandler,
     .events = kOnKeys},
    {.number = kUserNumberLockID, .member = &C::userNumberLock, .handler = userNumberButtonEventHandler,
     .events = kOnValueChanged},
    {.number = kNamesGroupID, .member = &C::namesGroup, .title = TitleFrom::kControlTitle},
    {.number = kUserNameLabelID, .member = &C::userNameLabel, .group = kNamesGroupID, .title = TitleFrom::kLabel},
    {.number = kUserNameID, .member = &C::userName, .group = kNamesGroupID, .handler = editTextEventHandler,
     .events = kOnKeys, .title = TitleFrom::kEditText, .kept = &C::userNameDefault},
    {.number = kUserNameLockID, .member = &C::userNameLock, .group = kNamesGroupID,
     .handler = userNameButtonEventHandler, .events = kOnValueChanged},
    {.number = kJobNameLabelID, .member = &C::jobNameLabel, .group = kNamesGroupID, .title = TitleFrom::kLabel},
    {.number = kJobNameID, .member = &C::jobName, .group = kNamesGroupID, .handler = editTextEventHandler,
     .events = kOnKeys, .title = TitleFrom::kEditText, .kept = &C::jobNameDefault},
    {.number = kJobNameLockID, .member = &C::jobNameLock, .group = kNamesGroupID,
     .handler = jobNameButtonEventHandler, .events = kOnValueChanged},
};
// Binds the table to the pane's signature; Initialize uses it to embed the controls, install their
// handlers and localise their titles.
constexpr ControlTable<C> kPaneControls{kJobControlSignature, kPaneEntries};

pf::OSStatus InstallPrintButtonHandler(JobControlContext& context, pf::ControlRef control) {
  // These handlers go into printButtonHandlers, apart from the controls' own, with the context as
  // user data.
  return context.printButtonHandlers.Install(control, printButtonEventHandler, {kControlHitEvent}, &context);
}

// The print dialog's window and Print button, and the handler that remembers the values at Print.
pf::OSStatus AttachToDialog(JobControlContext& context, pf::ControlRef parent) {
  // Without a parent nothing is attached.
  if (!parent) return pf::paramErr;
  context.parentPane = parent;
  context.window = pf::GetControlOwner(parent);
  // Reset first, so a window without a default button leaves it null and only the parent gets the
  // handler.
  context.defaultButton = nullptr;
  if (context.window) pf::GetWindowDefaultButton(context.window, &context.defaultButton);
  pf::OSStatus status = InstallPrintButtonHandler(context, parent);
  // A failure on the parent skips the default button.
  if (status == pf::noErr && context.defaultButton) status = InstallPrintButtonHandler(context, context.defaultButton);
  return status;
}

}  // namespace

OSStatus MyAlert(JobControlContext* context, const std::string& message) {
  // A null context alerts without a bundle.
  return vantorel::MyAlert(context ? context->bundle : nullptr, message);
}

}  // namespace jobcontrol

OSStatus JobControlContext::Identify() {
  // The nib window made here to read its title is kept, and Initialize only creates one when it is
  // missing.
  if (paneWindow.Create(bundle, jobcontrol::kNibName, jobcontrol::kPaneWindowName) != pf::noErr) return kPaneNoContext;
  std::string window_title;
  // An empty title fails too, as there is nothing to name the pane by.
  if (pf::CopyWindowTitleAsCFString(paneWindow.get(), &window_title) != pf::noErr || window_title.empty())
    return kPaneNoContext;
  title = Localized(bundle, window_title);
  return kNoErr;
}

OSStatus JobControlContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  using namespace jobcontrol;
  preferenceDomain = MakePreferenceDomain(&session);
  OpenedPrinter printer;
  // Any failure to open the pane for the printer ends setup with that status.
  if (const OSStatus status = OpenPaneForPrinter(*this, session, &printer); status != kNoErr) return status;
  ppd_file_t* ppd = printer.ppd;
  hardDiskPresent = true;

  {
    SetupSteps steps;
    // A window already made by Identify is reused.
    steps([&] { return paneWindow.get() ? pf::noErr : paneWindow.Create(bundle, kNibName, kPaneWindowName); });
    steps([&] { return AttachToDialog(*this, parent); });
    steps([&] { return kPaneControls.Embed(controls, paneWindow.get(), parent); });
    steps([&] { return kPaneControls.InstallHandlers(controls, controlHandlers, this); });
    // The first failing step's status is returned, and nothing after it runs.
    if (!steps.ok()) return steps.status();
    // Without a hard disk the retention switch is disabled, unless talvic is set.
    if (!talvic && HardDiskNotInstalled(ppd)) EnableControl(controls.retentionSwitch, false);
    // A credential: reports and front ends show it as bullets, like the password fields.
    pf::SetControlSecret(controls.loginName, true);
    CheckPreference(this);
    // The nib window is disposed once its controls have been moved into the dialog.
    paneWindow.Dispose();
  }
  // Titles are localised on the controls now living in the dialog, after the nib window is gone.
  kPaneControls.LocaliseTitles(controls, bundle);
  soap = PrepareFolderListExchange(*this);
  // Once the marker is set, printButtonEventHandler saves preferences; a Print hit before this
  // point saves nothing.
  marker = kContextMarker;
  GetUserPreference(this);
  GetFolderPreference(this);
  return kNoErr;
}

void JobControlContext::ReadSettings(PaneSettings& settings) {
  jobcontrol::ReadSettings(*this, &settings.session, settings.ticket, settings.ppd);
}

void JobControlContext::WriteSettings(PaneSettings& settings) {
  // The current time is passed along with the pane's values.
  jobcontrol::WriteSettings(*this, settings.ppd, std::time(nullptr));
  // The job's name for everyone else (the print server's job list) in the standard item; the
  // device's own forms of it stay in the PPD dictionary.
  if (const std::string job_name = FieldText(controls.jobName); !job_name.empty()) {
    // Reached only for a non-empty job name; an empty one leaves the ticket's item as it was.
    pf::PMTicketSetCFString(settings.ticket, constants->factory_uuid, jobcontrol::kJobNameItem, job_name, false);
  }
}

OSStatus JobControlContext::Close() {
  const JobControlControls& c = controls;
  // Filing choice 1 needs neither name, so the pane then always closes.
  if (pf::GetControlValue(c.filingChoice) == 1) return kNoErr;
  // The device shows every other filed or retained job under its user and job name.
  if (FieldText(c.userName).empty() || FieldText(c.jobName).empty()) {
    jobcontrol::MyAlert(this, jobcontrol::kMissingNamesMessage);
    // When either name is empty, closing is refused after the alert.
    return kCloseRefused;
  }
  return kNoErr;
}

}  // namespace vantorel
