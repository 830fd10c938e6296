/*
 * Reads and writes one pane's typed values in the per-printer domain, and checks the stamp that
 * keeps those values valid. Each typed getter goes through Get and returns nullopt when the value
 * is absent or has another type. Set and Remove change the domain, and Synchronize writes it out.
 * Whenever the stamp or the caller's extra condition fails, CheckPreferenceStamp writes the stamp,
 * lets the pane reset its keys and synchronizes, in that order.
 */
#include "framework/preferences.h"

#include "platform/prefs/preferences.h"

namespace vantorel {

std::string MakePreferenceDomain(pf::PMPrintSession session) {
  std::string domain = kPreferenceDomainPrefix;
  pf::PMPrinter printer = nullptr;
  if (session && pf::PMSessionGetCurrentPrinter(session, &printer) == pf::kPMNoError && printer) {
    const std::string* id = pf::PMPrinterGetID(printer);
    if (id && domain.size() + id->size() <= kPreferenceDomainMaxLength) domain += *id;
  }
  return domain;
}

std::optional<pf::Value> PanePreferences::Get(const std::string& key) const {
  return pf::PreferencesCopyAppValue(key, domain_);
}

std::optional<std::string> PanePreferences::GetString(const std::string& key) const {
  const std::optional<pf::Value> value = Get(key);
  return value && value->AsString() ? std::optional<std::string>(*value->AsString()) : std::nullopt;
}

std::optional<bool> PanePreferences::GetBool(const std::string& key) const {
  const std::optional<pf::Value> value = Get(key);
  return value && value->AsBool() ? std::optional<bool>(*value->AsBool()) : std::nullopt;
}

std::optional<std::int64_t> PanePreferences::GetInteger(const std::string& key) const {
  const std::optional<pf::Value> value = Get(key);
  return value && value->AsInteger() ? std::optional<std::int64_t>(*value->AsInteger()) : std::nullopt;
}

void PanePreferences::Set(const std::string& key, pf::Value value) {
  pf::PreferencesSetAppValue(key, std::move(value), domain_);
}

// Removal is a write of no value to the same domain.
void PanePreferences::Remove(const std::string& key) { pf::PreferencesSetAppValue(key, std::nullopt, domain_); }

void PanePreferences::Remove(std::initializer_list<const char*> keys) {
  for (const char* key : keys) Remove(key);
}

bool PanePreferences::Synchronize() { return pf::PreferencesAppSynchronize(domain_); }

bool CheckPreferenceStamp(PanePreferences& store, const PreferenceStamp& stamp, const std::string& model_name,
                          bool also_valid, const std::function<void(PanePreferences&)>& reset) {
  // A missing key reads as nullopt and never equals the string, so a fresh store counts as
  // unstamped.
  const bool stamped =
      store.GetString(stamp.modelKey) == model_name && store.GetString(stamp.releaseKey) == std::string(stamp.release);
  // A matching stamp still goes down the reset path when also_valid is false.
  if (stamped && also_valid) return true;
  // The stamp is written before reset runs, so a reset that removed the stamp keys would make the
  // next check fail again.
  store.Set(stamp.modelKey, model_name);
  store.Set(stamp.releaseKey, std::string(stamp.release));
  if (reset) reset(store);
  store.Synchronize();
  return false;
}

}  // namespace vantorel
