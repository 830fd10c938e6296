/*
 * Builds the Job Control pane inside the print dialog from the nib window. EmbedPaneControls moves
 * each top-level control into the parent pane and looks up each grouped control inside its already
 * embedded group. It installs each control's handler with the context as user data, and every step
 * runs through Steps so the first failure stops the rest. LocalisePaneTitles works on the controls
 * filled in by EmbedPaneControls. It sets their localised titles and keeps the retention switch's
 * title and the user and job name defaults in the context.
 */
#include "panes/jobcontrol/job_control_controls.h"

#include "framework/field_text.h"
#include "framework/pane_event_handlers.h"
#include "framework/placement.h"
#include "framework/sub_control.h"
#include "framework/title_helpers.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "platform/secret_fields/secret_fields.h"
#include "panes/jobcontrol/hard_disk_option.h"

namespace vantorel::jobcontrol {
namespace {

// All pane controls share the pane's signature and differ only by number.
constexpr pf::ControlID PaneID(std::int32_t number) { return pf::ControlID{kJobControlSignature, number}; }

// Runs the steps in order and keeps the first failure.
class Steps {
 public:
  // A later failure never overwrites the first, so status() reports the step that stopped the
  // chain.
  Steps& operator()(pf::OSStatus status) {
    if (status_ == pf::noErr) status_ = status;
    return *this;
  }
  bool ok() const { return status_ == pf::noErr; }
  pf::OSStatus status() const { return status_; }

 private:
  pf::OSStatus status_ = pf::noErr;
};

// Indexes start at 1; the result is null when the control has no such sub-control.
pf::ControlRef SubControl(pf::ControlRef control, std::uint16_t index) {
  pf::ControlRef sub = nullptr;
  return pf::GetIndexedSubControl(control, index, &sub) == pf::noErr ? sub : nullptr;
}

}  // namespace

pf::OSStatus EmbedPaneControls(JobControlContext& context, pf::WindowRef nib_window, pf::ControlRef parent,
                               ppd_file_t* ppd) {
  JobControlControls& c = context.controls;
  Steps steps;
  // Each lambda does nothing once a step has failed, so a control left unset by a failed lookup is
  // never searched in or given a handler.
  auto embed = [&](std::int32_t number, pf::ControlRef* out) {
    if (steps.ok()) steps(MyGetEmbedControl(nib_window, PaneID(number), out, parent));
  };
  // Grouped controls are found inside their group, which must have been embedded first.
  auto inside = [&](pf::ControlRef group, std::int32_t number, pf::ControlRef* out) {
    if (steps.ok()) steps(FindSubControlByNumber(group, number, out));
  };
  // Handlers go into context.controlHandlers and receive the context as their user data.
  auto handle = [&](pf::ControlRef control, pf::EventHandlerUPP handler, std::initializer_list<pf::EventTypeSpec> events) {
    if (steps.ok()) steps(context.controlHandlers.Install(control, handler, events, &context));
  };
  // The key events that the edit fields filter.
  const auto key_events = {kRawKeyDownEvent, kCommandProcessEvent, kRawKeyRepeatEvent};

  embed(kRetentionSwitchID, &c.retentionSwitch);
  handle(c.retentionSwitch, retentionCheckBoxEventHandler, {kControlHitEvent});
  // Without a hard disk the retention switch is disabled, except when talvic is set; the check
  // only runs once the switch exists.
  if (steps.ok() && !context.talvic && HardDiskNotInstalled(ppd)) EnableControl(c.retentionSwitch, false);

  embed(kFilingGroupID, &c.filingGroup);
  inside(c.filingGroup, kFilingChoiceID, &c.filingChoice);
  inside(c.filingGroup, kFolderButtonID, &c.folderButton);
  handle(c.filingChoice, filingRadioButtonEventHandler, {kControlHitEvent});
  handle(c.folderButton, filingStoredEventHandler, {kControlHitEvent});

  embed(kRetentionGroupID, &c.retentionGroup);
  inside(c.retentionGroup, kRetentionChoiceID, &c.retentionChoice);
  inside(c.retentionGroup, kPinLabelID, &c.pinLabel);
  inside(c.retentionGroup, kPinID, &c.pin);
  inside(c.retentionGroup, kPinLockID, &c.pinLock);
  handle(c.retentionChoice, retentionRadioButtonEventHandler, {kControlHitEvent});
  handle(c.pin, suspendKeyEditTextEventHandler, key_events);
  handle(c.pinLock, suspendKeyButtonEventHandler, {kValueChangedEvent});

  embed(kLoginAuthenticationID, &c.loginAuthentication);
  handle(c.loginAuthentication, authenticationRadioButtonEventHandler, {kControlHitEvent});
  embed(kLoginNameLabelID, &c.loginNameLabel);
  embed(kLoginNameID, &c.loginName);
  // A credential: reports and front ends show it as bullets, like the password fields.
  if (steps.ok()) pf::SetControlSecret(c.loginName, true);
  // The login name also takes control hits, besides the key events the other fields get.
  handle(c.loginName, loginNameEditTextEventHandler, {kRawKeyDownEvent, kCommandProcessEvent, kRawKeyRepeatEvent, kControlHitEvent});
  embed(kLoginNameLockID, &c.loginNameLock);
  handle(c.loginNameLock, loginNameButtonEventHandler, {kControlHitEvent});
  embed(kPasswordLabelID, &c.passwordLabel);
  embed(kPasswordID, &c.password);
  handle(c.password, passwordEditTextEventHandler, key_events);
  embed(kPasswordLockID, &c.passwordLock);
  handle(c.passwordLock, passwordButtonEventHandler, {kValueChangedEvent});
  embed(kUserNumberAuthenticationID, &c.userNumberAuthentication);
  handle(c.userNumberAuthentication, userNumberRadioButtonEventHandler, {kControlHitEvent});
  embed(kUserNumberID, &c.userNumber);
  handle(c.userNumber, userNumberEditTextEventHandler, key_events);
  embed(kUserNumberLockID, &c.userNumberLock);
  handle(c.userNumberLock, userNumberButtonEventHandler, {kValueChangedEvent});

  embed(kNamesGroupID, &c.namesGroup);
  inside(c.namesGroup, kUserNameLabelID, &c.userNameLabel);
  inside(c.namesGroup, kUserNameID, &c.userName);
  inside(c.namesGroup, kUserNameLockID, &c.userNameLock);
  inside(c.namesGroup, kJobNameLabelID, &c.jobNameLabel);
  inside(c.namesGroup, kJobNameID, &c.jobName);
  inside(c.namesGroup, kJobNameLockID, &c.jobNameLock);
  handle(c.userName, editTextEventHandler, key_events);
  handle(c.jobName, editTextEventHandler, key_events);
  handle(c.userNameLock, userNameButtonEventHandler, {kValueChangedEvent});
  handle(c.jobNameLock, jobNameButtonEventHandler, {kValueChangedEvent});
  // noErr only when every step succeeded.
  return steps.status();
}

void LocalisePaneTitles(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  const pf::Bundle* bundle = context.bundle;
  // The title is kept only when localisation yields one; otherwise the switch and
  // retentionSwitchTitle stay as they were.
  if (auto title = GetTitleStringFromNibWithLocalize(c.retentionSwitch, bundle)) {
    MySetControlTitleWithCFString(c.retentionSwitch, &*title);
    context.retentionSwitchTitle = *title;
  }
  MySetControlTitle2(c.filingGroup, bundle);
  // Each radio button of the group is titled on its own, indexes 1 to kFilingChoiceCount.
  for (std::uint16_t button = 1; button <= kFilingChoiceCount; ++button)
    MySetControlTitle2(SubControl(c.filingChoice, button), bundle);
  MySetControlTitle2(c.folderButton, bundle);
  MySetControlTitle2(c.retentionGroup, bundle);
  for (std::uint16_t button = 1; button <= kRetentionChoiceCount; ++button)
    MySetControlTitle2(SubControl(c.retentionChoice, button), bundle);
  SetStaticTextTitle2(c.pinLabel, bundle);
  MySetControlTitle2(c.loginAuthentication, bundle);
  SetStaticTextTitle2(c.loginNameLabel, bundle);
  SetStaticTextTitle2(c.passwordLabel, bundle);
  MySetControlTitle2(c.userNumberAuthentication, bundle);
  MySetControlTitle2(c.namesGroup, bundle);
  SetStaticTextTitle2(c.userNameLabel, bundle);
  MySetEditText2(c.userName, bundle);
  // Read back after localising, so the default is the localised text.
  context.userNameDefault = FieldText(c.userName);
  SetStaticTextTitle2(c.jobNameLabel, bundle);
  MySetEditText2(c.jobName, bundle);
  context.jobNameDefault = FieldText(c.jobName);
}

}  // namespace vantorel::jobcontrol
