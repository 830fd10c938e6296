#pragma once
// Bundles: <identifier>.plugin/Contents/ with Info.plist (XML property list), the shared
// library and Resources/ (nibs, Localizable.strings, request documents, templates, pictures).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/uuid.h"
#include "platform/core/value.h"

namespace pf {

class Bundle {
 public:
  // Reads <path>/Contents/Info.plist and Resources/Localizable.strings; nullptr with *error set
  // when the bundle is malformed.
  static std::unique_ptr<Bundle> Open(const std::filesystem::path& path, std::string* error);

  const std::string& identifier() const { return identifier_; }
  const std::filesystem::path& path() const { return path_; }
  const Dictionary& info() const { return info_; }
  std::filesystem::path ExecutablePath() const;  // Contents/Linux/<CFBundleExecutable>

  // Default strings table lookup. Localized() falls back to the key itself;
  // LocalizedIfPresent() says whether there is an entry at all.
  std::string Localized(const std::string& key) const;
  std::optional<std::string> LocalizedIfPresent(const std::string& key) const;
  // Contents/Resources/<name>.<type> when it exists.
  std::optional<std::filesystem::path> ResourcePath(const std::string& name, const std::string& type) const;

  // Factory table: factory UUID -> factory function name; plug-in types: type UUID -> factories.
  std::optional<std::string> FactoryFunctionName(const Uuid& factory) const;
  std::vector<Uuid> FactoriesForType(const Uuid& type) const;

 private:
  std::filesystem::path path_;
  std::string identifier_;
  Dictionary info_;
  std::map<std::string, std::string> strings_;
};

// Bundles known to the process (registered by the plug-in loader as it scans folders).
void RegisterBundle(std::unique_ptr<Bundle> bundle);
// CFBundleGetBundleWithIdentifier; nullptr when none is registered.
const Bundle* BundleWithIdentifier(const std::string& identifier);

}  // namespace pf
