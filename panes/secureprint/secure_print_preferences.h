#pragma once
// What the pane remembers per user and per printer queue, in the preference store
// "vantorel.mfp." + queue identifier: the check box, the port and the lock at the last close,
// valid for one model, device URI and release of these keys.
#include "framework/preferences.h"
#include "panes/secureprint/secure_print_pane.h"

namespace vantorel::secureprint {

inline constexpr char kPreferenceRelease[] = "1.00";
inline constexpr std::int32_t kHoldLockedPreference = 17;

// Preference keys.
inline constexpr char kPrefModelName[] = "Model Name";
inline constexpr char kPrefPrinterURL[] = "Printer URL";
inline constexpr char kPrefReleaseNumber[] = "Release Number Secure";
inline constexpr char kPrefSecurePrint[] = "Secure Print";
inline constexpr char kPrefPortNumber[] = "Port Number";
inline constexpr char kPrefHoldButton[] = "hold button Secure";

inline constexpr PreferenceStamp kPreferenceStamp{kPrefModelName, kPrefReleaseNumber, kPreferenceRelease};

// Keeps the stored values when they belong to this model, device URI and release; otherwise
// resets them (secure printing off, no URL, port or lock) and writes the store out.
void CheckPreference(const SecurePrintContext& context);
// The remembered hold bits, and the check box and port when bits 4 to 7 are set.
void LoadRememberedValues(SecurePrintContext& context);
// Saves the device URI, the check box, the port and the lock; true when written.
bool SaveRememberedValues(const SecurePrintContext& context);

}  // namespace vantorel::secureprint
