#include "framework/secret_settings.h"

#include <algorithm>

#include "framework/settings.h"

namespace vantorel {

bool IsSecretSettingsKey(std::string_view key) {
  if (!key.starts_with(kSettingsKeyPrefix)) return false;
  std::string_view stem = key.substr(kSettingsKeyPrefix.size());
  // "loginName1" + pieces "1", "2", ...: every trailing digit goes; no stem ends in one.
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
  return std::find(kSecretSettingStems.begin(), kSecretSettingStems.end(), stem) != kSecretSettingStems.end();
}

}  // namespace vantorel
