// What the check box and the settings button do when the user clicks them in the shown pane.
#include "framework/controls.h"
#include "panes/tandem/tandem_print_pane.h"

namespace vantorel::tandem {

pf::OSStatus TandemPrintCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  TandemPrintContext* context = ShownPaneOf<TandemPrintContext>(user_data);
  if (!context || !IsOn(context->controls.checkBox)) return pf::eventNotHandledErr;
  // Turning tandem printing on asks for the partner; without one it goes back off.
  const LifeWatch pane = context->life.Watch();
  CreateTandemSettingsDialog(*context);
  if (!pane.alive()) return pf::eventNotHandledErr;
  if (!context->partnerAddress) pf::SetControlValue(context->controls.checkBox, 0);
  return pf::eventNotHandledErr;
}

pf::OSStatus TandemSettingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (TandemPrintContext* context = ShownPaneOf<TandemPrintContext>(user_data)) CreateTandemSettingsDialog(*context);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::tandem
