#pragma once
// The per-user, per-printer preferences of the panes.
//
//   MakePreferenceDomain   the store: "vantorel.mfp." followed by the printer queue's identifier;
//                          every pane of one printer uses the same store, each with its own keys
//   PanePreferences        one pane's typed view of the store; changes kept in memory until
//                          Synchronize writes them out
//   PreferenceStamp, CheckPreferenceStamp
//                          the model name and release of a pane's keys that keep its remembered
//                          values valid, and the reset when they do not match
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/printing/print_session.h"

namespace vantorel {

inline constexpr char kPreferenceDomainPrefix[] = "vantorel.mfp.";
inline constexpr std::size_t kPreferenceDomainMaxLength = 256;

// The prefix followed by the identifier of the session's current printer when the two
// together are at most 256 characters; the prefix alone without a printer or when too long.
std::string MakePreferenceDomain(pf::PMPrintSession session);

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
  void Remove(std::initializer_list<const char*> keys);
  // Writes the domain's file (private to the user); false when that failed.
  bool Synchronize();

 private:
  std::string domain_;
};

// A pane's remembered values are valid for one printer model and one release of its keys: the
// store holds both, each under a key of the pane's own.
struct PreferenceStamp {
  const char* modelKey;
  const char* releaseKey;
  const char* release;
};

// True when the store holds the stamp for `model_name` and `also_valid` (what else the pane ties
// its values to, such as the device's address). Otherwise the stamp is written, `reset` puts the
// pane's keys back to their first state, the store is written out, and the result is false.
bool CheckPreferenceStamp(PanePreferences& store, const PreferenceStamp& stamp, const std::string& model_name,
                          bool also_valid, const std::function<void(PanePreferences&)>& reset);

}  // namespace vantorel
