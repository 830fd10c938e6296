#include "platform/prefs/preference_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/file_io.h"
#include "platform/core/property_list.h"
#include "platform/core/utf8.h"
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

// A writer killed between making its temporary file and renaming it leaves the file behind.
// With the folder locked no other writer is between those steps, so every one left is stale.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), error);
  }
}

// Text typed or pasted by a user can hold control characters and bytes that are not UTF-8,
// which would make the file unreadable to XML readers: every text and key is cleaned first.
Value CleanValue(Value value) {
  if (auto* text = std::get_if<std::string>(&value.v)) {
    *text = CleanText(*text);
  } else if (auto* items = std::get_if<Array>(&value.v)) {
    for (auto& item : *items) item = CleanValue(std::move(item));
  } else if (auto* entries = std::get_if<Dictionary>(&value.v)) {
    Dictionary clean;
    for (auto& [key, item] : *entries) clean.insert_or_assign(CleanText(key), CleanValue(std::move(item)));
    *entries = std::move(clean);
  }
  return value;
}

}  // namespace

std::filesystem::path PreferenceStore::DomainFilePath(const std::string& domain) const {
  return root_ / PreferenceFileName(domain);
}

bool PreferenceStore::Fail(std::string message, const std::filesystem::path& about) {
  // Remembered values that cannot be read or kept are lost to the user: say so on stderr, once
  // for each file or folder that fails.
  if (reported_.insert(about).second) std::fprintf(stderr, "preferences: %s\n", message.c_str());
  last_error_ = std::move(message);
  return false;
}

std::optional<Dictionary> PreferenceStore::ReadDomainFile(const std::filesystem::path& path) {
  std::error_code error;
  auto bytes = ReadWholeFile(path, error);
  if (!bytes) {
    if (error == std::errc::no_such_file_or_directory) return Dictionary{};
    Fail("cannot read preference file " + path.string() + ": " + error.message(), path);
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
             error.message(),
         path);
    return std::nullopt;
  }
  Fail("preference file " + path.string() + " was corrupt (" + reason + "); moved to " + aside.string(), aside);
  return Dictionary{};
}

std::optional<PreferenceStore::FileStamp> PreferenceStore::StampOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::uint64_t>(info.st_size),
                   std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
                   std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};
}

PreferenceStore::Domain* PreferenceStore::LoadedDomain(const std::string& domain) {
  if (domain.empty()) {
    Fail("preference domain is empty", {});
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
    const auto path = DomainFilePath(domain);
    const auto stamp = StampOf(path);
    if (auto values = ReadDomainFile(path)) {
      loaded.values = std::move(*values);
      loaded.read = stamp;
    }
  } else if (error != std::errc::no_such_file_or_directory) {
    Fail("cannot open preferences folder " + root_.string() + ": " + error.message(), root_);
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
    entry->values.insert_or_assign(key, CleanValue(std::move(*value)));
  } else {
    entry->values.erase(key);
  }
  entry->changed.insert(key);
}

bool PreferenceStore::Synchronize(const std::string& domain) {
  Domain* entry = LoadedDomain(domain);
  if (!entry) return false;
  if (root_.empty()) return Fail("no preferences folder is known (HOME is not set)", root_);

  std::error_code error;
  if (!entry->changed.empty() && !EnsurePrivateDirectory(root_, error))
    return Fail("cannot create preferences folder " + root_.string() + ": " + error.message(), root_);
  FolderLock lock(root_, error);
  if (!lock.locked()) {
    if (entry->changed.empty() && error == std::errc::no_such_file_or_directory) {
      entry->values.clear();  // nothing on disk and nothing to write
      return true;
    }
    return Fail("cannot lock preferences folder " + root_.string() + ": " + error.message(), root_);
  }

  const auto path = DomainFilePath(domain);
  // Unchanged since this store last read or wrote it, the file holds the domain's values less
  // the keys changed here, so it need not be parsed again.
  const auto stamp = StampOf(path);
  std::optional<Dictionary> merged;
  if (stamp && stamp == entry->read) {
    merged = entry->values;
  } else {
    merged = ReadDomainFile(path);
  }
  if (!merged) return false;
  for (const auto& key : entry->changed) {
    auto mine = entry->values.find(key);
    if (mine == entry->values.end()) {
      merged->erase(key);
    } else {
      merged->insert_or_assign(key, mine->second);
    }
  }
  if (!entry->changed.empty()) RemoveStaleTemporaryFiles(path);
  if (!entry->changed.empty() &&
      !WriteFileAtomically(path, SerializePropertyListXML(Value(*merged)), kPreferenceFileMode, error))
    return Fail("cannot write preference file " + path.string() + ": " + error.message(), path);
  entry->read = StampOf(path);
  entry->values = std::move(*merged);
  entry->changed.clear();
  return true;
}

}  // namespace pf
