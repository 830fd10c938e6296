#include "panes/jobcontrol/job_control_controls.h"

#include "framework/placement.h"
#include "framework/title_helpers.h"
#include "panes/jobcontrol/field_text.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "panes/jobcontrol/ppd_facts.h"

namespace vantorel::jobcontrol {
namespace {

constexpr pf::ControlID PaneID(std::int32_t number) { return pf::ControlID{kJobControlSignature, number}; }

// A control inside a group, found among the group's sub-controls by its ID.
pf::OSStatus FindInGroup(pf::ControlRef group, std::int32_t number, pf::ControlRef* out) {
  std::uint16_t count = 0;
  pf::OSStatus status = pf::CountSubControls(group, &count);
  if (status != pf::noErr) return status;
  for (std::uint16_t index = 1; index <= count; ++index) {
    pf::ControlRef sub = nullptr;
    status = pf::GetIndexedSubControl(group, index, &sub);
    if (status != pf::noErr) return status;
    pf::ControlID id;
    if (pf::GetControlID(sub, &id) == pf::noErr && id == PaneID(number)) {
      *out = sub;
      return pf::noErr;
    }
  }
  return pf::errUnknownControl;
}

// Runs the steps in order and keeps the first failure.
class Steps {
 public:
  Steps& operator()(pf::OSStatus status) {
    if (status_ == pf::noErr) status_ = status;
    return *this;
  }
  bool ok() const { return status_ == pf::noErr; }
  pf::OSStatus status() const { return status_; }

 private:
  pf::OSStatus status_ = pf::noErr;
};

pf::ControlRef SubControl(pf::ControlRef control, std::uint16_t index) {
  pf::ControlRef sub = nullptr;
  return pf::GetIndexedSubControl(control, index, &sub) == pf::noErr ? sub : nullptr;
}

}  // namespace

pf::OSStatus EmbedPaneControls(JobControlContext& context, pf::WindowRef nib_window, pf::ControlRef parent,
                               ppd_file_t* ppd) {
  JobControlControls& c = context.controls;
  Steps steps;
  auto embed = [&](std::int32_t number, pf::ControlRef* out) {
    if (steps.ok()) steps(MyGetEmbedControl(nib_window, PaneID(number), out, parent));
  };
  auto inside = [&](pf::ControlRef group, std::int32_t number, pf::ControlRef* out) {
    if (steps.ok()) steps(FindInGroup(group, number, out));
  };
  auto handle = [&](pf::ControlRef control, pf::EventHandlerUPP handler, std::initializer_list<pf::EventTypeSpec> events) {
    if (steps.ok()) steps(InstallControlHandler(context, control, handler, events));
  };
  const auto key_events = {kRawKeyDown, kCommandProcess, kRawKeyRepeat};

  embed(kRetentionSwitchID, &c.retentionSwitch);
  handle(c.retentionSwitch, retentionCheckBoxEventHandler, {kControlHit});
  if (steps.ok() && !context.talvic && HardDiskNotInstalled(ppd)) EnableControl(c.retentionSwitch, false);

  embed(kFilingGroupID, &c.filingGroup);
  inside(c.filingGroup, kFilingChoiceID, &c.filingChoice);
  inside(c.filingGroup, kFolderButtonID, &c.folderButton);
  handle(c.filingChoice, filingRadioButtonEventHandler, {kControlHit});
  handle(c.folderButton, filingStoredEventHandler, {kControlHit});

  embed(kRetentionGroupID, &c.retentionGroup);
  inside(c.retentionGroup, kRetentionChoiceID, &c.retentionChoice);
  inside(c.retentionGroup, kPinLabelID, &c.pinLabel);
  inside(c.retentionGroup, kPinID, &c.pin);
  inside(c.retentionGroup, kPinLockID, &c.pinLock);
  handle(c.retentionChoice, retentionRadioButtonEventHandler, {kControlHit});
  handle(c.pin, suspendKeyEditTextEventHandler, key_events);
  handle(c.pinLock, suspendKeyButtonEventHandler, {kValueChanged});

  embed(kLoginAuthenticationID, &c.loginAuthentication);
  handle(c.loginAuthentication, authenticationRadioButtonEventHandler, {kControlHit});
  embed(kLoginNameLabelID, &c.loginNameLabel);
  embed(kLoginNameID, &c.loginName);
  handle(c.loginName, loginNameEditTextEventHandler, {kRawKeyDown, kCommandProcess, kRawKeyRepeat, kControlHit});
  embed(kLoginNameLockID, &c.loginNameLock);
  handle(c.loginNameLock, loginNameButtonEventHandler, {kControlHit});
  embed(kPasswordLabelID, &c.passwordLabel);
  embed(kPasswordID, &c.password);
  handle(c.password, passwordEditTextEventHandler, key_events);
  embed(kPasswordLockID, &c.passwordLock);
  handle(c.passwordLock, passwordButtonEventHandler, {kValueChanged});
  embed(kUserNumberAuthenticationID, &c.userNumberAuthentication);
  handle(c.userNumberAuthentication, userNumberRadioButtonEventHandler, {kControlHit});
  embed(kUserNumberID, &c.userNumber);
  handle(c.userNumber, userNumberEditTextEventHandler, key_events);
  embed(kUserNumberLockID, &c.userNumberLock);
  handle(c.userNumberLock, userNumberButtonEventHandler, {kValueChanged});

  embed(kNamesGroupID, &c.namesGroup);
  inside(c.namesGroup, kUserNameLabelID, &c.userNameLabel);
  inside(c.namesGroup, kUserNameID, &c.userName);
  inside(c.namesGroup, kUserNameLockID, &c.userNameLock);
  inside(c.namesGroup, kJobNameLabelID, &c.jobNameLabel);
  inside(c.namesGroup, kJobNameID, &c.jobName);
  inside(c.namesGroup, kJobNameLockID, &c.jobNameLock);
  handle(c.userName, editTextEventHandler, key_events);
  handle(c.jobName, editTextEventHandler, key_events);
  handle(c.userNameLock, userNameButtonEventHandler, {kValueChanged});
  handle(c.jobNameLock, jobNameButtonEventHandler, {kValueChanged});
  return steps.status();
}

void LocalisePaneTitles(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  const pf::Bundle* bundle = context.bundle;
  if (auto title = GetTitleStringFromNibWithLocalize(c.retentionSwitch, bundle)) {
    MySetControlTitleWithCFString(c.retentionSwitch, &*title);
    context.retentionSwitchTitle = *title;
  }
  MySetControlTitle2(c.filingGroup, bundle);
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
  context.userNameDefault = FieldText(c.userName);
  SetStaticTextTitle2(c.jobNameLabel, bundle);
  MySetEditText2(c.jobName, bundle);
  context.jobNameDefault = FieldText(c.jobName);
}

}  // namespace vantorel::jobcontrol
