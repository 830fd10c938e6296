/*
 * Routes the process-wide preference calls to one PreferenceStore, created on first use and found
 * through a single function-local slot. ProcessStore builds that store from DefaultPreferencesRoot
 * the first time any call needs it, so the root is resolved lazily. SetPreferencesRoot replaces
 * the store outright, and everything the old one had cached goes with it. Every public function
 * reaches the store only through ProcessStore.
 */
#include "platform/prefs/preferences.h"


#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/config.h"
#include "platform/prefs/preference_store.h"
#include "platform/user/login_user.h"

namespace pf {

std::string DefaultPreferencesRoot() {
  // A non-empty configured root wins over the environment; an empty configured value is treated as
  // unset.
  if (auto configured = DeploymentConfig().Get("prefs-root"); configured && !configured->empty()) return *configured;
  std::filesystem::path config_home;
  // XDG asks for relative values of XDG_CONFIG_HOME to be ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    config_home = xdg;
  } else if (auto home = LoginUserHome(); !home.empty()) {
    config_home = std::filesystem::path(home) / ".config";
  } else {
    // No usable folder gives an empty root, and ProcessStore still builds its store with it.
    return {};
  }
  return (config_home / "vantorel" / "preferences").string();
}

namespace {

std::unique_ptr<PreferenceStore>& ProcessStoreSlot() {
  // Built on the first call; this holds null until ProcessStore or SetPreferencesRoot fills it.
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

PreferenceStore& ProcessStore() {
  auto& store = ProcessStoreSlot();
  if (!store) store = std::make_unique<PreferenceStore>(DefaultPreferencesRoot());
  return *store;
}

}  // namespace

void SetPreferencesRoot(const std::string& root) { ProcessStoreSlot() = std::make_unique<PreferenceStore>(root); }

std::string PreferencesRoot() { return ProcessStore().root().string(); }

std::optional<Value> PreferencesCopyAppValue(const std::string& key, const std::string& domain) {
  return ProcessStore().CopyValue(key, domain);
}

void PreferencesSetAppValue(const std::string& key, std::optional<Value> value, const std::string& domain) {
  ProcessStore().SetValue(key, std::move(value), domain);
}

bool PreferencesAppSynchronize(const std::string& domain) { return ProcessStore().Synchronize(domain); }

std::string PreferencesLastError() { return ProcessStore().last_error(); }

}  // namespace pf
