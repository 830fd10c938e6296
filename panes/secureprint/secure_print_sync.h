#pragma once
// The print settings keys of the pane. The printer's back end and the device read them, so
// names and value forms are fixed.
namespace vantorel::secureprint {

// Names of the settings keys (framework/settings.h adds the prefix).
inline constexpr char kSecurePrintKey[] = "SecurePrint";    // "1" on, "0" off
inline constexpr char kPortNumberKey[] = "ipPortNumber";    // the port field; removed when empty
inline constexpr char kHoldButtonKey[] = "holdButton2";     // "16" locked, "0" unlocked

inline constexpr char kHoldLockedValue[] = "16";

}  // namespace vantorel::secureprint
