/*
 * Stores the pane's values in the preference domain named by preferenceDomain. CheckPreference may
 * clear the stored keys, LoadPreferences copies the kit state and remembered choices into the
 * context, and the two savers write them back and synchronize. Initialize calls CheckPreference
 * before LoadPreferences.
 */
#include "panes/doccontrol/doc_control_preferences.h"

#include <cstdint>

#include "framework/controls.h"
#include "framework/preferences.h"

namespace vantorel::doccontrol {

void CheckPreference(const DocControlContext& context) {
  PanePreferences store(context.preferenceDomain);
  // True when no address is known or the stored one matches. A different stored address lets the
  // reset callback remove all five keys.
  const bool same_address = !context.kit.knownAddress || store.GetString(kPrefPrinterURL) == context.kit.knownAddress;
  CheckPreferenceStamp(store, kPreferenceStamp, context.modelName, same_address, [](PanePreferences& reset) {
    reset.Remove({kPrefPrinterURL, kPrefDSK, kPrefOnOff, kPrefPrintColor, kPrefHoldButton});
  });
}

void LoadPreferences(DocControlContext& context) {
  const PanePreferences store(context.preferenceDomain);
  context.kit.installed = store.GetBool(kPrefDSK).value_or(false);
  const std::optional<std::int64_t> hold = store.GetInteger(kPrefHoldButton);
  // onOff and color are read only while the stored hold is non-zero; otherwise they keep false and
  // 0.
  if (hold && *hold != 0) {
    context.remembered.onOff = store.GetBool(kPrefOnOff).value_or(false);
    // A colour beyond any popup's items (a damaged store) counts as the first.
    const std::int64_t color = store.GetInteger(kPrefPrintColor).value_or(0);
    // A stored 2 stays 2; -1 or 40000 becomes 0.
    context.remembered.color = color >= 0 && color < INT16_MAX ? static_cast<std::int16_t>(color) : 0;
  }
  if (hold) context.remembered.hold = static_cast<std::int32_t>(*hold);
}

bool SaveRememberedValues(const DocControlContext& context) {
  const DocControlControls& c = context.controls;
  PanePreferences store(context.preferenceDomain);
  store.Set(kPrefOnOff, IsOn(c.controlCheckBox));
  const std::int32_t item = pf::GetControlValue(c.colorPopup);
  // The popup value is 1-based and the store is 0-based, so item 3 is stored as 2.
  store.Set(kPrefPrintColor, static_cast<std::int64_t>(item > 0 ? item - 1 : 0));
  store.Set(kPrefHoldButton, static_cast<std::int64_t>(IsOn(c.holdButton) ? 1 : 0));
  return store.Synchronize();
}

bool SaveDSKPreference(const DocControlContext& context) {
  PanePreferences store(context.preferenceDomain);
  // Removed when no address is known, so an old address is not compared against later.
  if (context.kit.knownAddress)
    store.Set(kPrefPrinterURL, *context.kit.knownAddress);
  else
    store.Remove(kPrefPrinterURL);
  store.Set(kPrefDSK, context.kit.installed);
  return store.Synchronize();
}

}  // namespace vantorel::doccontrol
