// What clicks on the pane's buttons, check box and lock buttons do.
#include "panes/jobcontrol/job_control_handlers.h"

#include <cstring>

#include "framework/controls.h"
#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/job_control_preferences.h"

namespace vantorel::jobcontrol {
namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";  // U+2022

// Null when the event carries no control.
pf::ControlRef EventControl(pf::EventRef event) {
  pf::ControlRef control = nullptr;
  if (pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof control, nullptr,
                            &control) != pf::noErr)
    return nullptr;
  return control;
}

void EnablePin(const JobControlControls& c, bool enabled) {
  EnableControl(c.pinLabel, enabled);
  EnableControl(c.pin, enabled);
  EnableControl(c.pinLock, enabled);
}

// One of the two authentication radio buttons was hit: it becomes the chosen one.
pf::OSStatus ChooseAuthentication(JobControlContext* context, pf::ControlRef chosen, pf::ControlRef other) {
  if (!context || !chosen) return pf::noErr;
  // Hitting the button already chosen changes nothing and skips the relayout.
  if (pf::GetControlValue(chosen) != 0) return pf::noErr;
  pf::SetControlValue(chosen, 1);
  pf::SetControlValue(other, 0);
  ChangeTopRightArea(context);
  return pf::noErr;
}

// Returns eventNotHandledErr, so the event still goes on to the next handler after the icon is
// set.
pf::OSStatus RedrawLockIcon(pf::EventRef event) {
  SetLockIconRef(EventControl(event));
  return pf::eventNotHandledErr;
}

}  // namespace

void EmptyUnlessLocked(pf::ControlRef field, pf::ControlRef lock) {
  if (!IsOn(lock)) SetFieldText(field, std::string{});
}

void ChangeTopRightArea(JobControlContext* context) {
  if (!context) return;
  const JobControlControls& c = context->controls;
  // The login name and password controls follow the login button, and the user number controls
  // take the opposite state.
  const bool login = IsOn(c.loginAuthentication);
  for (pf::ControlRef control : {c.loginNameLabel, c.loginName, c.loginNameLock, c.passwordLabel, c.password,
                                 c.passwordLock})
    EnableControl(control, login);
  EnableControl(c.userNumber, !login);
  EnableControl(c.userNumberLock, !login);
  // The side just disabled loses its text, except fields whose lock is on.
  if (login) {
    EmptyUnlessLocked(c.userNumber, c.userNumberLock);
  } else {
    EmptyUnlessLocked(c.loginName, c.loginNameLock);
    EmptyUnlessLocked(c.password, c.passwordLock);
  }
}

void RetentionSwitchBehaviour(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  // Switching on only re-enables the groups, and their choices stay as they were left.
  if (IsOn(c.retentionSwitch)) {
    EnableControl(c.retentionGroup, true);
    EnableControl(c.filingGroup, true);
    return;
  }
  // Switching off resets retention to choice 1 and runs its rule before disabling, so filing
  // cannot stay at choice 1 inside the disabled group. The PIN is emptied unless locked.
  pf::SetControlValue(c.retentionChoice, 1);
  RetentionChoiceBehaviour(context);
  EnableControl(c.retentionGroup, false);
  EnableControl(c.filingGroup, false);
  EmptyUnlessLocked(c.pin, c.pinLock);
}

void RetentionChoiceBehaviour(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  // Keeping a job for printing later (choice 2) is the one retention that filing choice 1
  // allows; any other retention brings filing back to choice 2.
  if (pf::GetControlValue(c.retentionChoice) != 2 && pf::GetControlValue(c.filingChoice) == 1) {
    pf::SetControlValue(c.filingChoice, 2);
    EnablePin(c, true);
  }
}

void FilingChoiceBehaviour(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  // Choice 2 and kFilingIntoFolder both allow a PIN, and only the folder choice enables the folder
  // button.
  switch (pf::GetControlValue(c.filingChoice)) {
    case 2:
      EnableControl(c.folderButton, false);
      EnablePin(c, true);
      break;
    case kFilingIntoFolder:
      EnableControl(c.folderButton, true);
      EnablePin(c, true);
      break;
    // Any other value, choice 1 among them, forces retention to choice 2, the one filing choice 1
    // allows. It also empties the PIN unless locked and disables it.
    default:
      pf::SetControlValue(c.retentionChoice, 2);
      EnableControl(c.folderButton, false);
      EmptyUnlessLocked(c.pin, c.pinLock);
      EnablePin(c, false);
      break;
  }
}

void LoginNameLockBehaviour(JobControlContext& context) {
  const JobControlControls& c = context.controls;
  SetLockIconRef(c.loginNameLock);
  // Focus is cleared first, so the field is not being edited while its text is swapped.
  if (context.window) pf::ClearKeyboardFocus(context.window);
  if (IsOn(c.loginNameLock)) {
    // loginNameMasked stops a second lock from saving the bullets as the name.
    if (!context.loginNameMasked) {
      const std::string name = FieldText(c.loginName);
      context.unmaskedLoginName = name;
      if (!name.empty()) {
        std::string bullets;
        // One bullet per character, not per byte: a 5-character name becomes 5 bullets, 15 bytes
        // of UTF-8.
        for (std::size_t i = CharacterCount(name); i > 0; --i) bullets += kBullet;
        SetFieldText(c.loginName, bullets);
      }
      context.loginNameMasked = true;
    }
  } else {
    // Unlocking does not restore the name here; only clearOnNextKey is set and the field keeps its
    // bullets.
    context.clearOnNextKey = true;
  }
}

pf::OSStatus printButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  // Saves only for hits on the default button itself, since the handler is also installed on the
  // parent pane. It also saves only once Initialize has set the marker.
  if (context && context->defaultButton && EventControl(event) == context->defaultButton &&
      std::memcmp(context->marker.data(), kContextMarker.data(), kContextMarkerLength) == 0)
    SaveUserPreference(context);
  return pf::eventNotHandledErr;
}

pf::OSStatus filingStoredEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (auto* context = ContextOf<JobControlContext>(user_data)) {
    FilingFolderDialog& dialog = context->folderDialog;
    // Taken before the dialog runs, because the pane may be closed while the dialog's loop is
    // running.
    const LifeWatch pane = context->life.Watch();
    if (dialog.Create(*context) == pf::noErr) dialog.Run();
    if (pane.alive()) dialog.Dispose();  // else the dialog went with the pane
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus suspendKeyButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return RedrawLockIcon(event);
}

pf::OSStatus authenticationRadioButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::noErr;
  return ChooseAuthentication(context, context->controls.loginAuthentication,
                              context->controls.userNumberAuthentication);
}

pf::OSStatus userNumberRadioButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::noErr;
  return ChooseAuthentication(context, context->controls.userNumberAuthentication,
                              context->controls.loginAuthentication);
}

pf::OSStatus passwordButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return RedrawLockIcon(event);
}

pf::OSStatus userNumberButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return RedrawLockIcon(event);
}

pf::OSStatus userNameButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return RedrawLockIcon(event);
}

pf::OSStatus jobNameButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  return RedrawLockIcon(event);
}

}  // namespace vantorel::jobcontrol
