#pragma once
// One pane's view of the per-user, per-printer preference store (framework/preference_domain.h):
// typed reads of its own keys, changes kept in memory until Synchronize writes them out.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace vantorel {

class PanePreferences {
 public:
  explicit PanePreferences(std::string domain) : domain_(std::move(domain)) {}

  std::optional<pf::Value> Get(const std::string& key) const;
  // The value when it has that type; nullopt when absent or of another type.
  std::optional<std::string> GetString(const std::string& key) const;
  std::optional<bool> GetBool(const std::string& key) const;
  std::optional<std::int64_t> GetInteger(const std::string& key) const;

  void Set(const std::string& key, pf::Value value);
  void Remove(const std::string& key);
  // Writes the domain's file (private to the user); false when that failed.
  bool Synchronize();

 private:
  std::string domain_;
};

}  // namespace vantorel
