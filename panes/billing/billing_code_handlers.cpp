// What the hold button and the check boxes do, whether the user or the pane sets them.
#include "panes/billing/billing_code_handlers.h"

#include <string>

#include "framework/controls.h"

namespace vantorel::billing {
namespace {

// The main code and the sub check box are editable only while the hold button is off and the main
// check box is on. The sub code follows its own check box, which the main check box handler clears
// whenever the main check box goes off.
void RefreshMainCodeStates(const BillingCodeControls& c) {
  const bool editable = !IsOn(c.holdButton) && IsOn(c.mainCheckBox);
  EnableControl(c.subCheckBox, editable);
  EnableControl(c.mainCode, editable);
}

void RefreshSubCodeState(const BillingCodeControls& c) {
  EnableControl(c.subCode, !IsOn(c.holdButton) && IsOn(c.subCheckBox));
}

}  // namespace

void RefreshEnabledStates(const BillingCodeControls& c) {
  EnableControl(c.mainCheckBox, !IsOn(c.holdButton));
  RefreshMainCodeStates(c);
  RefreshSubCodeState(c);
}

// Updates the padlock icon to the button's new value, then every enabled state. Like every handler
// here, it returns eventNotHandledErr so the event carries on to the next handler.
pf::OSStatus holdButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<BillingCodeContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  SetLockIconRef(context->controls.holdButton);
  RefreshEnabledStates(context->controls);
  return pf::eventNotHandledErr;
}

pf::OSStatus mainCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<BillingCodeContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const BillingCodeControls& c = context->controls;
  if (!IsOn(c.mainCheckBox)) {
    // A sub code belongs to a main code.
    SetFieldText(c.mainCode, std::string{});
    // This must come before the refreshes below, because RefreshSubCodeState reads the sub check
    // box's new value and so disables the sub code.
    pf::SetControlValue(c.subCheckBox, 0);
  }
  RefreshMainCodeStates(c);
  RefreshSubCodeState(c);
  return pf::eventNotHandledErr;
}

pf::OSStatus subCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<BillingCodeContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const BillingCodeControls& c = context->controls;
  // Only an unchecked box empties its field. A checked box keeps the typed code and just
  // re-enables the field.
  if (!IsOn(c.subCheckBox)) SetFieldText(c.subCode, std::string{});
  RefreshSubCodeState(c);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::billing
