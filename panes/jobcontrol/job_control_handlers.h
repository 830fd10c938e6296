#pragma once
// The pane's behaviour: which groups are enabled, which choices force others, which keys a
// field accepts, and the lock buttons. Each handler receives the pane's context as user data.
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

// The authentication layout: the login name and password controls, or the user number ones.
void ChangeTopRightArea(JobControlContext* context);

// What a click on these controls does, also run by the pane itself after reading settings.
void RetentionSwitchBehaviour(JobControlContext& context);
void RetentionChoiceBehaviour(JobControlContext& context);
void FilingChoiceBehaviour(JobControlContext& context);
void LoginNameLockBehaviour(JobControlContext& context);

// Empties a field unless its lock is on.
void EmptyUnlessLocked(pf::ControlRef field, pf::ControlRef lock);

// ---- handlers (job_control_handlers.cpp) ----
// The clicks that run one of the behaviours above.
inline constexpr pf::EventHandlerUPP retentionCheckBoxEventHandler =
    StepHandler<JobControlContext, RetentionSwitchBehaviour>;
inline constexpr pf::EventHandlerUPP filingRadioButtonEventHandler =
    StepHandler<JobControlContext, FilingChoiceBehaviour>;
inline constexpr pf::EventHandlerUPP retentionRadioButtonEventHandler =
    StepHandler<JobControlContext, RetentionChoiceBehaviour>;
inline constexpr pf::EventHandlerUPP loginNameButtonEventHandler =
    StepHandler<JobControlContext, LoginNameLockBehaviour>;

pf::OSStatus printButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus filingStoredEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus suspendKeyButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus authenticationRadioButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus passwordButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus userNumberRadioButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus userNumberButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus userNameButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus jobNameButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

// ---- key filters (key_filters.cpp) ----
pf::OSStatus suspendKeyEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus loginNameEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus passwordEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus userNumberEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus editTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

// The password field drops every key while the text input language is Japanese.
bool PasswordInputBlocked();

}  // namespace vantorel::jobcontrol
