#pragma once
// The per-user, per-printer preferences of the panes: the domain "vantorel.mfp." + queue, and
// one pane's typed view of it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/printing/print_session.h"

// The per-user, per-printer preference store of the panes: "vantorel.mfp." followed by the
// printer queue's identifier. Every pane of one printer uses the same store, each with its
// own keys.

namespace vantorel {

inline constexpr char kPreferenceDomainPrefix[] = "vantorel.mfp.";
inline constexpr std::size_t kPreferenceDomainMaxLength = 256;

// The prefix followed by the identifier of the session's current printer when the two
// together are at most 256 characters; the prefix alone without a printer or when too long.
std::string MakePreferenceDomain(pf::PMPrintSession session);

}  // namespace vantorel

// One pane's view of the per-user, per-printer preference store (framework/preference_domain.h):
// typed reads of its own keys, changes kept in memory until Synchronize writes them out.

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
