/*
 * Keeps the pane's check boxes, codes and hold flag in the preference store named by the context's
 * preferenceDomain, so Initialize must set that domain before calling in. Each function opens its
 * own PanePreferences on that domain. CheckPreference runs first and may reset the stored values
 * through its callback; LoadRememberedCodes then copies them into context.remembered, leaving
 * missing values as nullopt. SaveRememberedCodes writes the controls' current states back and
 * synchronises the store.
 */
#include "panes/billing/billing_code_preferences.h"

#include <optional>
#include <string>

#include "framework/controls.h"
#include "framework/preferences.h"

namespace vantorel::billing {
namespace {

// The field's text; nullopt when it cannot be read (the stored code then stays).
std::optional<std::string> ReadableText(pf::ControlRef field) {
  // A failed read gives nullopt rather than an empty string. An empty string would overwrite the
  // stored code.
  std::string text;
  if (CopyEditTextCFString(field, &text) != pf::noErr) return std::nullopt;
  return text;
}

}  // namespace

void CheckPreference(const BillingCodeContext& context) {
  PanePreferences store(context.preferenceDomain);
  // This callback clears both codes and the hold flag and sets both check boxes to false.
  CheckPreferenceStamp(store, kPreferenceStamp, context.modelName, true, [](PanePreferences& reset) {
    reset.Remove({kPrefMainCode, kPrefSubCode, kPrefHoldButton});
    reset.Set(kPrefMainCheckBox, false);
    reset.Set(kPrefSubCheckBox, false);
  });
}

void LoadRememberedCodes(BillingCodeContext& context) {
  const PanePreferences store(context.preferenceDomain);
  RememberedCodes& remembered = context.remembered;
  remembered.mainCheckBox = store.GetBool(kPrefMainCheckBox);
  remembered.mainCode = store.GetString(kPrefMainCode);
  remembered.subCheckBox = store.GetBool(kPrefSubCheckBox);
  remembered.subCode = store.GetString(kPrefSubCode);
  // The hold value is kept only when it is stored, otherwise it stays 0, and it is narrowed to 32
  // bits. ReadSettings tests only bit 0.
  if (const std::optional<std::int64_t> hold = store.GetInteger(kPrefHoldButton))
    remembered.hold = static_cast<std::int32_t>(*hold);
}

bool SaveRememberedCodes(const BillingCodeContext& context) {
  const BillingCodeControls& c = context.controls;
  PanePreferences store(context.preferenceDomain);
  store.Set(kPrefMainCheckBox, IsOn(c.mainCheckBox));
  // If the field cannot be read, the code already in the store is left as it was.
  if (auto code = ReadableText(c.mainCode)) store.Set(kPrefMainCode, std::move(*code));
  store.Set(kPrefSubCheckBox, IsOn(c.subCheckBox));
  if (auto code = ReadableText(c.subCode)) store.Set(kPrefSubCode, std::move(*code));
  // The hold button is stored as 1 or 0. LoadRememberedCodes reads it back as remembered.hold,
  // whose bit 0 makes the next ReadSettings take the remembered values.
  store.Set(kPrefHoldButton, IsOn(c.holdButton) ? 1 : 0);
  // The result is the store's Synchronize result.
  return store.Synchronize();
}

}  // namespace vantorel::billing
