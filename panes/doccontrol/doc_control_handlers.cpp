// What the hold button, the check box and the settings button do. The check box can stay on
// only while the Data Security Kit is recorded as installed: turning it on without that opens
// the settings dialog first.
#include "framework/controls.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel::doccontrol {
namespace {

// Runs the settings dialog; afterwards the check box stays on only with the kit recorded.
// False when the pane went while the dialog ran: nothing of it may be touched then.
bool RunSettingsDialog(DocControlContext& context) {
  const LifeWatch pane = context.life.Watch();
  CreateDocControlSettingsDialog(context);
  if (!pane.alive()) return false;
  if (!context.kit.installed) pf::SetControlValue(context.controls.controlCheckBox, 0);
  return true;
}

}  // namespace

void RefreshEnabledStates(DocControlContext& context) {
  const DocControlControls& c = context.controls;
  const bool held = IsOn(c.holdButton);
  EnableControl(c.controlCheckBox, !held);
  EnableControl(c.settingsButton, !held);
  if (held) {
    EnableControl(c.colorGroup, false);
    return;
  }
  const bool on = IsOn(c.controlCheckBox);
  if (!on) pf::SetControlValue(c.colorPopup, 1);
  EnableControl(c.colorGroup, on);
}

pf::OSStatus holdButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<DocControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  SetLockIconRef(context->controls.holdButton);
  RefreshEnabledStates(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus controlCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ShownPaneOf<DocControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  if (IsOn(context->controls.controlCheckBox) && !context->kit.installed && !RunSettingsDialog(*context))
    return pf::eventNotHandledErr;
  RefreshEnabledStates(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus settingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ShownPaneOf<DocControlContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  if (!RunSettingsDialog(*context)) return pf::eventNotHandledErr;
  RefreshEnabledStates(*context);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::doccontrol
