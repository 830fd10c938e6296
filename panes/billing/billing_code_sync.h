#pragma once
// The print settings keys of the pane. The printer's back end and the device read them, so
// names and value forms are fixed.
#include <string>

#include "panes/billing/billing_code_pane.h"

namespace vantorel::billing {

// Names of the settings keys (framework/settings.h adds the prefix).
inline constexpr char kHoldButtonKey[] = "bc.holdButton";
inline constexpr char kMainCheckBoxKey[] = "bc.mainCodecb";
inline constexpr char kMainCodeKey[] = "bc.mainCode";
inline constexpr char kMainCodeSpoolKeyedKey[] = "bc.mainCode2";
inline constexpr char kSubCheckBoxKey[] = "bc.subCodecb";
inline constexpr char kSubCodeKey[] = "bc.subCode";
inline constexpr char kSubCodeSpoolKeyedKey[] = "bc.subCode2";

// The bytes of a code as the device takes them: the first 32 characters in the system
// encoding, up to the first that it cannot hold, and at most 32 bytes.
std::string CodeBytes(const std::string& text);

}  // namespace vantorel::billing
