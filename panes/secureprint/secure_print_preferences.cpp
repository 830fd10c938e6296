/*
 * Keeps the pane's check box, port and lock in the per-queue preference store between uses of the
 * pane. CheckPreference clears entries that belong to another model, device URI or release.
 * LoadRememberedValues then fills context.remembered for ReadSettings, and SaveRememberedValues
 * writes the controls' state back. The lock is stored as 17, whose bits 4 to 7 make the next load
 * take the saved check box and port.
 */
#include "panes/secureprint/secure_print_preferences.h"

#include <string>

#include "framework/controls.h"
#include "framework/preferences.h"

namespace vantorel::secureprint {

void CheckPreference(const SecurePrintContext& context) {
  PanePreferences store(context.preferenceDomain);
  // An empty stored URL only matches a pane whose device URI is also empty.
  const bool same_device = store.GetString(kPrefPrinterURL) == context.deviceURI;
  CheckPreferenceStamp(store, kPreferenceStamp, context.modelName, same_device, [](PanePreferences& reset) {
    reset.Set(kPrefSecurePrint, false);
    reset.Remove({kPrefPrinterURL, kPrefPortNumber, kPrefHoldButton});
  });
}

void LoadRememberedValues(SecurePrintContext& context) {
  const PanePreferences store(context.preferenceDomain);
  RememberedSecurePrint& remembered = context.remembered;
  remembered.hold = static_cast<std::int32_t>(store.GetInteger(kPrefHoldButton).value_or(0));
  // For example, 17 & 0xF0 is 16, so both are taken; with 0 they stay unset and the settings win.
  if ((remembered.hold & kHoldBits) == 0) return;
  remembered.securePrint = store.GetBool(kPrefSecurePrint);
  remembered.port = store.GetString(kPrefPortNumber);
}

bool SaveRememberedValues(const SecurePrintContext& context) {
  const SecurePrintControls& c = context.controls;
  PanePreferences store(context.preferenceDomain);
  store.Set(kPrefPrinterURL, context.deviceURI);
  store.Set(kPrefSecurePrint, IsOn(c.checkBox));
  std::string port;
  // If the field cannot be read, the port stored earlier stays.
  if (CopyEditTextCFString(c.portField, &port) == pf::noErr) store.Set(kPrefPortNumber, std::move(port));
  store.Set(kPrefHoldButton, IsOn(c.lockButton) ? kHoldLockedPreference : 0);
  return store.Synchronize();
}

}  // namespace vantorel::secureprint
