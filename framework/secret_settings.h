#pragma once
// The print-settings keys whose values are credentials, PINs, codes, personal names or the
// spool-time key of the encoded forms: named here once, for everything that must keep them out
// of sight (job listings, presets, warnings). A key is "vantorel.print.PrintSettings." followed
// by one of the stems below and, for values split into pieces, the piece numbers.
#include <array>
#include <string_view>

namespace vantorel {

inline constexpr std::array<std::string_view, 13> kSecretSettingStems = {
    "spoolTime",  "jobSuspendKey", "jobSuspend2Key", "jobSuspend3Key", "loginName",   "password", "userNumber",
    "folderPassword", "userName",  "jobName",        "folderPath",     "bc.mainCode", "bc.subCode",
};

// Whether the PPD dictionary key `key` carries one of those values.
bool IsSecretSettingsKey(std::string_view key);

}  // namespace vantorel
