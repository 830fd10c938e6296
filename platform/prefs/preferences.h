#pragma once
// Per-user application preferences: one in-process store shared by every pane.
// A domain (for example "vantorel.mfp.<queue id>") is kept in <root>/<escaped domain>.plist,
// an XML property list of mode 0600, where every character other than A-Z a-z 0-9 . _ -
// is written %XX so no domain text can leave the folder.
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace pf {

// Default root: $XDG_CONFIG_HOME/vantorel/preferences (else ~/.config/vantorel/preferences),
// or the deployment configuration's "prefs-root". Changing the root drops the cached domains.
void SetPreferencesRoot(const std::string& root);
std::string PreferencesRoot();
// The root the process store starts with, from the configuration and environment as above;
// empty when neither XDG_CONFIG_HOME nor a home folder is known.
std::string DefaultPreferencesRoot();

// CFPreferencesCopyAppValue: the value, reading the domain's file on first use.
std::optional<Value> PreferencesCopyAppValue(const std::string& key, const std::string& domain);
// CFPreferencesSetAppValue: nullopt removes the key. Changes stay in memory until synchronised.
void PreferencesSetAppValue(const std::string& key, std::optional<Value> value, const std::string& domain);
// CFPreferencesAppSynchronize: merges this process's changes with what is on disk now
// (keys changed here win; keys set or removed only by another writer stay as they are),
// writes atomically with mode 0600 and reloads. false on failure (reason on PreferencesLastError()).
bool PreferencesAppSynchronize(const std::string& domain);
std::string PreferencesLastError();

}  // namespace pf
