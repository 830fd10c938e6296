#pragma once
// One store of per-user preferences over a folder of "<domain>.plist" files. The process
// shares one instance (preferences.h); a second instance on the same folder behaves like
// another process, which is how the merging is tested.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/value.h"

namespace pf {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path DomainFilePath(const std::string& domain) const;

  std::optional<Value> CopyValue(const std::string& key, const std::string& domain);
  void SetValue(const std::string& key, std::optional<Value> value, const std::string& domain);
  // Re-reads the file, lays the keys changed here since the last synchronisation on top,
  // writes the result (when anything changed) and keeps it as the domain's contents.
  bool Synchronize(const std::string& domain);

  // The latest problem: a failed synchronisation, an unreadable file, or a corrupt file that
  // was moved aside. Kept until the next problem replaces it.
  const std::string& last_error() const { return last_error_; }

 private:
  struct Domain {
    Dictionary values;
    std::set<std::string> changed;  // set or removed here since the last synchronisation
  };

  Domain* LoadedDomain(const std::string& domain);
  // The file's dictionary (empty when there is none); nullopt when it cannot be read.
  // A corrupt file is moved aside and counts as empty. Call with the folder locked.
  std::optional<Dictionary> ReadDomainFile(const std::filesystem::path& path);
  bool Fail(std::string message);

  std::filesystem::path root_;
  std::map<std::string, Domain> domains_;
  std::string last_error_;
};

}  // namespace pf
