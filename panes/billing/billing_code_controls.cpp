/*
 * Gets the Billing Code pane's controls from the nib window and installs their event handlers,
 * then localises the titles of the code group and its two check boxes. The hold button and the
 * code group are taken under the parent pane control, and the four code controls are then looked
 * up inside the code group. EmbedPaneControls runs each step only while every earlier one
 * succeeded, so it returns the first failing status and attempts nothing after it.
 */
#include "panes/billing/billing_code_controls.h"

#include "framework/placement.h"
#include "framework/sub_control.h"
#include "framework/title_helpers.h"
#include "panes/billing/billing_code_handlers.h"

namespace vantorel::billing {
namespace {

// The nib's title of a control, localised and shown; kept in `title` (empty without one).
void LocaliseTitle(pf::ControlRef control, const pf::Bundle* bundle, std::string& title) {
  // Without a localised title, the stored title is cleared and the control's own title is left as
  // it is.
  const std::optional<std::string> localised = GetTitleStringFromNibWithLocalize(control, bundle);
  title = localised.value_or(std::string{});
  if (localised) MySetControlTitleWithCFString(control, &*localised);
}

}  // namespace

pf::OSStatus EmbedPaneControls(BillingCodeContext& context, pf::WindowRef nib_window, pf::ControlRef parent) {
  BillingCodeControls& c = context.controls;
  pf::OSStatus status = pf::noErr;
  auto step = [&status](auto&& action) {
    // Once a step fails, later actions are not even called, so no handler is installed on a
    // control that was not found.
    if (status == pf::noErr) status = action();
  };
  auto handle = [&](pf::ControlRef control, pf::EventHandlerUPP handler,
                    std::initializer_list<pf::EventTypeSpec> events) {
    // Each handler is installed with the context as its data.
    step([&] { return context.handlers.Install(control, handler, events, &context); });
  };
  // The code fields listen to raw key downs, key repeats and command events; the check boxes and
  // the hold button listen only to value changes.
  const auto key_events = {kRawKeyDownEvent, kRawKeyRepeatEvent, kCommandProcessEvent};

  step([&] { return MyGetEmbedControl(nib_window, {kBillingCodeSignature, kHoldButtonID}, &c.holdButton, parent); });
  handle(c.holdButton, holdButtonEventHandler, {kValueChangedEvent});

  step([&] { return MyGetEmbedControl(nib_window, {kBillingCodeSignature, kCodeGroupID}, &c.codeGroup, parent); });
  step([&] { return FindSubControlByNumber(c.codeGroup, kMainCheckBoxID, &c.mainCheckBox); });
  step([&] { return FindSubControlByNumber(c.codeGroup, kMainCodeID, &c.mainCode); });
  step([&] { return FindSubControlByNumber(c.codeGroup, kSubCheckBoxID, &c.subCheckBox); });
  step([&] { return FindSubControlByNumber(c.codeGroup, kSubCodeID, &c.subCode); });
  handle(c.mainCheckBox, mainCheckBoxEventHandler, {kValueChangedEvent});
  handle(c.subCheckBox, subCheckBoxEventHandler, {kValueChangedEvent});
  handle(c.mainCode, mainCodeEditTextEventHandler, key_events);
  handle(c.subCode, subCodeEditTextEventHandler, key_events);
  return status;
}

// Uses the controls EmbedPaneControls found, without checking that they were found. The hold
// button's title is not localised here.
void LocalisePaneTitles(BillingCodeContext& context) {
  const BillingCodeControls& c = context.controls;
  LocaliseTitle(c.codeGroup, context.bundle, context.groupTitle);
  LocaliseTitle(c.mainCheckBox, context.bundle, context.mainCheckBoxTitle);
  LocaliseTitle(c.subCheckBox, context.bundle, context.subCheckBoxTitle);
}

}  // namespace vantorel::billing
