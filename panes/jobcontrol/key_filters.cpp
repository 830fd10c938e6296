// Which keys and commands the pane's edit fields accept.
#include "framework/controls.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "platform/user/text_input.h"

namespace vantorel::jobcontrol {
namespace {

// Paste is refused; a raw key is dropped while the field's lock is on; other events pass.
// nullopt when the field's own rule decides.
std::optional<pf::OSStatus> CommonFieldRule(pf::EventRef event, pf::ControlRef lock) {
  if (IsPasteCommand(event)) return pf::noErr;
  if (!IsRawKeyEvent(event)) return pf::eventNotHandledErr;
  if (IsOn(lock)) return pf::noErr;
  return std::nullopt;
}

}  // namespace

bool PasswordInputBlocked() { return pf::CurrentTextInputLanguage() == "ja"; }

pf::OSStatus suspendKeyEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const JobControlControls& c = context->controls;
  return FilterDigitFieldEvent(event, FieldLength(c.pin), kDigitFieldMaxLength, IsOn(c.pinLock));
}

pf::OSStatus userNumberEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const JobControlControls& c = context->controls;
  return FilterDigitFieldEvent(event, FieldLength(c.userNumber), kDigitFieldMaxLength, IsOn(c.userNumberLock));
}

pf::OSStatus passwordEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const JobControlControls& c = context->controls;
  if (auto decided = CommonFieldRule(event, c.passwordLock)) return *decided;
  // The password is typed in the system encoding; an input method's text cannot be held.
  if (PasswordInputBlocked()) return pf::noErr;
  const std::optional<char> code = KeyEventCharCode(event);
  if (code && IsEditingKey(*code)) return pf::eventNotHandledErr;
  return FieldLength(c.password) >= kPasswordMaxLength ? pf::noErr : pf::eventNotHandledErr;
}

pf::OSStatus loginNameEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const JobControlControls& c = context->controls;
  if (auto decided = CommonFieldRule(event, c.loginNameLock)) return *decided;
  if (context->clearOnNextKey) {
    // The field still shows the bullets of a name that was unlocked: the user types a new one.
    SetFieldText(c.loginName, std::string{});
    context->unmaskedLoginName.reset();
    context->clearOnNextKey = false;
    context->loginNameMasked = false;
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus editTextEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<JobControlContext>(user_data);
  if (!context || !context->window) return pf::eventNotHandledErr;
  const JobControlControls& c = context->controls;
  pf::ControlRef focus = nullptr;
  if (pf::GetKeyboardFocus(context->window, &focus) != pf::noErr || !focus) return pf::eventNotHandledErr;
  const bool locked = (focus == c.password && IsOn(c.passwordLock)) ||
                      (focus == c.userName && IsOn(c.userNameLock)) || (focus == c.jobName && IsOn(c.jobNameLock));
  return locked ? pf::noErr : pf::eventNotHandledErr;
}

}  // namespace vantorel::jobcontrol
