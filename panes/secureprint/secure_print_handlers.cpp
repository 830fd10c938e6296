// What the check box, the port field and the lock button do, whether the user or the pane sets them.
#include "panes/secureprint/secure_print_handlers.h"

#include "framework/controls.h"

namespace vantorel::secureprint {
namespace {

constexpr char kIppPort[] = "631";
constexpr char kIppsPort[] = "443";

}  // namespace

// Compares the whole text exactly, so "0631" or " 631" stays as it is.
std::string PortAfterSecureChange(const std::string& port, bool secure_on) {
  if (secure_on && port == kIppPort) return kIppsPort;
  if (!secure_on && port == kIppsPort) return kIppPort;
  return port;
}

// Reads the box after its value changed, so IsOn is the new state; Close sets the value too, and
// the port follows the same way.
pf::OSStatus securePrintCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<SecurePrintContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const SecurePrintControls& c = context->controls;
  const std::string port = FieldText(c.portField);
  // Writes the field only when the text changes, leaving any other port the user typed alone.
  const std::string changed = PortAfterSecureChange(port, IsOn(c.checkBox));
  if (changed != port) SetFieldText(c.portField, changed);
  return pf::eventNotHandledErr;
}

pf::OSStatus ippPortNumberEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<SecurePrintContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const SecurePrintControls& c = context->controls;
  // While locked the field takes nothing: no key and no command.
  if (IsOn(c.lockButton)) return pf::noErr;
  // The lock is known to be off here, hence false.
  return FilterDigitFieldEvent(event, FieldLength(c.portField), kPortMaxDigits, false);
}

// Each control is enabled only if the URI class allows it, so unlocking never wakes a control that
// Initialize disabled.
pf::OSStatus ippPortNumberButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<SecurePrintContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const SecurePrintControls& c = context->controls;
  SetLockIconRef(c.lockButton);
  const bool unlocked = !IsOn(c.lockButton);
  if (context->uriClass.portEditable) EnableControl(c.portField, unlocked);
  if (context->uriClass.securePossible) EnableControl(c.checkBox, unlocked);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::secureprint
