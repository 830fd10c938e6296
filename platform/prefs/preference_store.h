#pragma once
// One store of per-user preferences over a folder of "<domain>.plist" files. The process
// shares one instance (preferences.h); a second instance on the same folder behaves like
// another process, which is how the merging is tested.
#include <filesystem>
#include <cstdint>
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
  // was moved aside. Kept until the next problem replaces it. The first failure of each file or
  // folder is also written to stderr.
  const std::string& last_error() const { return last_error_; }

 private:
  // What identifies one version of a file: a write replaces the file (new inode, new times).
  struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_ns = 0, changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
  };

  struct Domain {
    Dictionary values;
    std::set<std::string> changed;  // set or removed here since the last synchronisation
    std::optional<FileStamp> read;  // the file as last read or written here; none when unknown
  };

  Domain* LoadedDomain(const std::string& domain);
  // The file's dictionary (empty when there is none); nullopt when it cannot be read.
  // A corrupt file is moved aside and counts as empty. Call with the folder locked.
  std::optional<Dictionary> ReadDomainFile(const std::filesystem::path& path);
  static std::optional<FileStamp> StampOf(const std::filesystem::path& path);
  bool Fail(std::string message, const std::filesystem::path& about);

  std::filesystem::path root_;
  std::map<std::string, Domain> domains_;
  std::string last_error_;
  std::set<std::filesystem::path> reported_;  // files and folders whose failure was written out
};

}  // namespace pf
