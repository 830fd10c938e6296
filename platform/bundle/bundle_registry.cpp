#include <map>

#include "platform/bundle/bundle.h"

namespace pf {
namespace {

std::map<std::string, std::unique_ptr<Bundle>>& Registry() {
  static std::map<std::string, std::unique_ptr<Bundle>> bundles;
  return bundles;
}

}  // namespace

// Bundles stay registered for the life of the process: panes keep pointers to them in their
// contexts, so a second bundle with a known identifier never replaces the first.
void RegisterBundle(std::unique_ptr<Bundle> bundle) {
  if (!bundle) return;
  Registry().try_emplace(bundle->identifier(), std::move(bundle));
}

const Bundle* BundleWithIdentifier(const std::string& identifier) {
  const auto it = Registry().find(identifier);
  return it == Registry().end() ? nullptr : it->second.get();
}

}  // namespace pf
