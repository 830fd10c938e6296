#pragma once
// What the pane remembers per user and per printer queue, in the preference store
// "vantorel.mfp." + queue identifier: both check boxes and both codes at the last close,
// and whether the hold button was on. The codes are kept as plain text (the pane shows them
// as typed); the store is the user's private preference file (mode 0600). Secure Print keeps
// its values in the same store: its "Printer URL" is left alone here, since Secure Print drops
// everything it remembers when that key is missing.
#include "framework/preferences.h"
#include "panes/billing/billing_code_pane.h"

namespace vantorel::billing {

inline constexpr char kPreferenceRelease[] = "1.00";

// Preference keys.
inline constexpr char kPrefModelName[] = "Model Name";
inline constexpr char kPrefReleaseNumber[] = "Release Number Secure";
inline constexpr char kPrefMainCheckBox[] = "Main Code CheckBox";
inline constexpr char kPrefMainCode[] = "Main Code";
inline constexpr char kPrefSubCheckBox[] = "Sub Code CheckBox";
inline constexpr char kPrefSubCode[] = "Sub Code";
inline constexpr char kPrefHoldButton[] = "hold button BillingCode";

inline constexpr PreferenceStamp kPreferenceStamp{kPrefModelName, kPrefReleaseNumber, kPreferenceRelease};

// Keeps the stored values when they belong to this model and release; otherwise resets them
// for both (no codes, check boxes off, no hold) and writes the store out.
void CheckPreference(const BillingCodeContext& context);
// Loads the remembered check boxes and codes, and the hold flag when stored.
void LoadRememberedCodes(BillingCodeContext& context);
// Saves the check boxes, the codes and the hold button from the controls; true when written.
bool SaveRememberedCodes(const BillingCodeContext& context);

}  // namespace vantorel::billing
