#include "platform/prefs/preference_store.h"

#include <ctime>
#include <system_error>

#include "platform/core/file_io.h"
#include "platform/core/property_list.h"
#include "platform/prefs/preference_file_name.h"
#include "platform/prefs/preference_folder.h"

namespace pf {
namespace {

constexpr mode_t kPreferenceFileMode = 0600;

std::string UtcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  char text[32] = "unknown-time";
  if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// "<file>.corrupt-<UTC time>", with a counter when that name is taken already.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcTimestamp();
  std::filesystem::path candidate = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(candidate, ignored); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::filesystem::path PreferenceStore::DomainFilePath(const std::string& domain) const {
  return root_ / PreferenceFileName(domain);
}

bool PreferenceStore::Fail(std::string message) {
  last_error_ = std::move(message);
  return false;
}

std::optional<Dictionary> PreferenceStore::ReadDomainFile(const std::filesystem::path& path) {
  std::error_code error;
  auto bytes = ReadWholeFile(path, error);
  if (!bytes) {
    if (error == std::errc::no_such_file_or_directory) return Dictionary{};
    Fail("cannot read preference file " + path.string() + ": " + error.message());
    return std::nullopt;
  }
  std::string reason;
  auto value = ParsePropertyList(*bytes, &reason);
  if (value && value->AsDictionary()) return *value->AsDictionary();
  if (value) reason = "its top level is not a dictionary";

  // Kept for the user to inspect; starting empty must not destroy what was there.
  const auto aside = AsideName(path);
  std::filesystem::rename(path, aside, error);
  if (error) {
    Fail("preference file " + path.string() + " is corrupt (" + reason + ") and could not be moved aside: " +
         error.message());
    return std::nullopt;
  }
  Fail("preference file " + path.string() + " was corrupt (" + reason + "); moved to " + aside.string());
  return Dictionary{};
}

PreferenceStore::Domain* PreferenceStore::LoadedDomain(const std::string& domain) {
  if (domain.empty()) {
    Fail("preference domain is empty");
    return nullptr;
  }
  auto found = domains_.find(domain);
  if (found != domains_.end()) return &found->second;

  Domain& loaded = domains_[domain];
  std::error_code error;
  FolderLock lock(root_, error);
  if (lock.locked()) {
    // An unreadable file leaves the domain empty in memory; synchronising will refuse to
    // overwrite it until it can be read.
    if (auto values = ReadDomainFile(DomainFilePath(domain))) loaded.values = std::move(*values);
  } else if (error != std::errc::no_such_file_or_directory) {
    Fail("cannot open preferences folder " + root_.string() + ": " + error.message());
  }
  return &loaded;
}

std::optional<Value> PreferenceStore::CopyValue(const std::string& key, const std::string& domain) {
  Domain* entry = LoadedDomain(domain);
  if (!entry) return std::nullopt;
  auto found = entry->values.find(key);
  if (found == entry->values.end()) return std::nullopt;
  return found->second;
}

void PreferenceStore::SetValue(const std::string& key, std::optional<Value> value, const std::string& domain) {
  Domain* entry = LoadedDomain(domain);
  if (!entry) return;
  if (value) {
    entry->values.insert_or_assign(key, std::move(*value));
  } else {
    entry->values.erase(key);
  }
  entry->changed.insert(key);
}

bool PreferenceStore::Synchronize(const std::string& domain) {
  Domain* entry = LoadedDomain(domain);
  if (!entry) return false;
  if (root_.empty()) return Fail("no preferences folder is known (HOME is not set)");

  std::error_code error;
  if (!entry->changed.empty() && !EnsurePrivateDirectory(root_, error))
    return Fail("cannot create preferences folder " + root_.string() + ": " + error.message());
  FolderLock lock(root_, error);
  if (!lock.locked()) {
    if (entry->changed.empty() && error == std::errc::no_such_file_or_directory) {
      entry->values.clear();  // nothing on disk and nothing to write
      return true;
    }
    return Fail("cannot lock preferences folder " + root_.string() + ": " + error.message());
  }

  const auto path = DomainFilePath(domain);
  auto merged = ReadDomainFile(path);
  if (!merged) return false;
  for (const auto& key : entry->changed) {
    auto mine = entry->values.find(key);
    if (mine == entry->values.end()) {
      merged->erase(key);
    } else {
      merged->insert_or_assign(key, mine->second);
    }
  }
  if (!entry->changed.empty() &&
      !WriteFileAtomically(path, SerializePropertyListXML(Value(*merged)), kPreferenceFileMode, error))
    return Fail("cannot write preference file " + path.string() + ": " + error.message());
  entry->values = std::move(*merged);
  entry->changed.clear();
  return true;
}

}  // namespace pf
