#include "panes/secureprint/secure_print_preferences.h"

#include <string>

#include "framework/controls.h"
#include "framework/preferences.h"

namespace vantorel::secureprint {

void CheckPreference(const SecurePrintContext& context) {
  PanePreferences store(context.preferenceDomain);
  if (store.GetString(kPrefModelName) == context.modelName &&
      store.GetString(kPrefPrinterURL) == context.deviceURI &&
      store.GetString(kPrefReleaseNumber) == std::string(kPreferenceRelease))
    return;
  store.Set(kPrefModelName, context.modelName);
  store.Set(kPrefReleaseNumber, kPreferenceRelease);
  store.Set(kPrefSecurePrint, false);
  store.Remove(kPrefPrinterURL);
  store.Remove(kPrefPortNumber);
  store.Remove(kPrefHoldButton);
  store.Synchronize();
}

void LoadRememberedValues(SecurePrintContext& context) {
  const PanePreferences store(context.preferenceDomain);
  RememberedSecurePrint& remembered = context.remembered;
  remembered.hold = static_cast<std::int32_t>(store.GetInteger(kPrefHoldButton).value_or(0));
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
  if (CopyEditTextCFString(c.portField, &port) == pf::noErr) store.Set(kPrefPortNumber, std::move(port));
  store.Set(kPrefHoldButton, IsOn(c.lockButton) ? kHoldLockedPreference : 0);
  return store.Synchronize();
}

}  // namespace vantorel::secureprint
