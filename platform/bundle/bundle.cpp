/*
 * Loads a bundle folder into a Bundle. Open requires Contents/Info.plist to be a dictionary with a
 * non-empty CFBundleIdentifier, a plain relative CFBundleExecutable when one is given, and
 * well-formed plug-in factory and type tables; it also reads Resources/Localizable.strings when
 * that file exists. Any failure returns nullptr and an error prefixed with the bundle path. Later
 * lookups work only on the stored dictionary and strings, and FactoryFunctionName and
 * FactoriesForType read table entries without checking their shape again, relying on Open's
 * checks. Resource names are rejected when absolute or when they contain "..".
 */
#include "platform/bundle/bundle.h"

#include "platform/bundle/strings_file.h"
#include "platform/core/file_io.h"
#include "platform/core/property_list.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// A file name taken from Info.plist or a resource request: it must stay inside its folder.
bool IsPlainRelativePath(const fs::path& name) {
  // An empty or absolute name fails, and so does any ".." component: "a/b" passes, while "a/../b"
  // fails.
  if (name.empty() || name.is_absolute()) return false;
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

// Stores the reason and returns false, so a check can fail in a single return; reason must not be
// null.
bool Reject(std::string* reason, std::string text) {
  *reason = std::move(text);
  return false;
}

// Null when the key is missing or its value is not a dictionary.
const Dictionary* DictionaryEntry(const Dictionary& dict, const std::string& key) {
  const auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.AsDictionary();
}

// CFPlugInFactories: factory UUID -> function name.
bool CheckFactoryTable(const Dictionary& info, std::string* reason) {
  const auto it = info.find("CFPlugInFactories");
  // A bundle with no factory table is accepted.
  if (it == info.end()) return true;
  const Dictionary* factories = it->second.AsDictionary();
  if (!factories) return Reject(reason, "CFPlugInFactories is not a dictionary");
  for (const auto& [uuid, function] : *factories) {
    // Every key must parse as a UUID and every value must be a non-empty string, which
    // FactoryFunctionName relies on when it dereferences them.
    if (!Uuid::Parse(uuid)) return Reject(reason, "CFPlugInFactories: \"" + uuid + "\" is not a UUID");
    const std::string* name = function.AsString();
    if (!name || name->empty()) {
      return Reject(reason, "CFPlugInFactories: factory " + uuid + " has no function name");
    }
  }
  return true;
}

// CFPlugInTypes: type UUID -> array of factory UUIDs.
bool CheckTypeTable(const Dictionary& info, std::string* reason) {
  const auto it = info.find("CFPlugInTypes");
  // As with factories, a missing type table is accepted.
  if (it == info.end()) return true;
  const Dictionary* types = it->second.AsDictionary();
  if (!types) return Reject(reason, "CFPlugInTypes is not a dictionary");
  for (const auto& [type, factories] : *types) {
    if (!Uuid::Parse(type)) return Reject(reason, "CFPlugInTypes: \"" + type + "\" is not a UUID");
    const Array* list = factories.AsArray();
    if (!list) return Reject(reason, "CFPlugInTypes: type " + type + " does not list factories in an array");
    // Every listed factory must be a string that parses as a UUID; FactoriesForType dereferences
    // both without checking.
    for (const Value& factory : *list) {
      const std::string* text = factory.AsString();
      if (!text || !Uuid::Parse(*text)) {
        return Reject(reason, "CFPlugInTypes: type " + type + " lists a factory that is not a UUID");
      }
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<Bundle> Bundle::Open(const fs::path& path, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<Bundle> {
    if (error) *error = "bundle " + path.string() + ": " + reason;
    return nullptr;
  };
  std::error_code ec;
  // A filesystem error is treated the same as a missing folder.
  if (!fs::is_directory(path, ec)) return fail("no such folder");

  const fs::path info_path = path / "Contents" / "Info.plist";
  if (!fs::is_regular_file(info_path, ec)) return fail("Contents/Info.plist is missing");
  std::string reason;
  std::optional<Value> info = ReadPropertyListFile(info_path, &reason);
  if (!info) return fail("Contents/Info.plist: " + reason);
  const Dictionary* dict = info->AsDictionary();
  if (!dict) return fail("Contents/Info.plist is not a dictionary");

  // The identifier is checked after the bundle is made, so on failure the unique_ptr frees it.
  auto bundle = std::unique_ptr<Bundle>(new Bundle());
  bundle->path_ = path;
  bundle->info_ = *dict;
  const auto id = dict->find("CFBundleIdentifier");
  if (id == dict->end() || !id->second.AsString() || id->second.AsString()->empty()) {
    return fail("Contents/Info.plist has no CFBundleIdentifier");
  }
  bundle->identifier_ = *id->second.AsString();
  // CFBundleExecutable is optional, but when present it must be a string that names a path inside
  // the bundle.
  if (const auto exe = dict->find("CFBundleExecutable"); exe != dict->end()) {
    const std::string* name = exe->second.AsString();
    if (!name || !IsPlainRelativePath(*name)) return fail("CFBundleExecutable is not a file name inside the bundle");
  }
  // Checks stop at the first failure, so a bad factory table means the type table is never checked
  // and reason holds only the first failure.
  if (!CheckFactoryTable(*dict, &reason) || !CheckTypeTable(*dict, &reason)) {
    return fail("Contents/Info.plist: " + reason);
  }

  const fs::path strings_path = path / "Contents" / "Resources" / "Localizable.strings";
  // Without a strings file strings_ stays empty, and Localized returns every key unchanged.
  if (fs::exists(strings_path, ec)) {
    std::optional<std::string> text = ReadWholeFile(strings_path, ec);
    if (!text) return fail("cannot read Contents/Resources/Localizable.strings: " + ec.message());
    std::optional<StringsTable> table = ParseStringsTable(*text, &reason);
    if (!table) return fail("Contents/Resources/Localizable.strings: " + reason);
    bundle->strings_ = std::move(*table);
  }
  return bundle;
}

fs::path Bundle::ExecutablePath() const {
  const auto exe = info_.find("CFBundleExecutable");
  if (exe == info_.end() || !exe->second.AsString()) return {};
  // Returns an empty path when there is no executable name; the library lives under
  // Contents/Linux.
  return path_ / "Contents" / "Linux" / *exe->second.AsString();
}

std::string Bundle::Localized(const std::string& key) const {
  // A key with no entry comes back as itself: "Custom" with no entry yields "Custom".
  return LocalizedIfPresent(key).value_or(key);
}

std::optional<std::string> Bundle::LocalizedIfPresent(const std::string& key) const {
  const auto it = strings_.find(key);
  if (it == strings_.end()) return std::nullopt;
  return it->second;
}

std::optional<fs::path> Bundle::ResourcePath(const std::string& name, const std::string& type) const {
  // Name "Watermarks" with type "nib" gives "Watermarks.nib"; an empty type uses the name alone.
  const std::string file = type.empty() ? name : name + "." + type;
  if (!IsPlainRelativePath(file)) return std::nullopt;
  fs::path full = path_ / "Contents" / "Resources" / file;
  std::error_code ec;
  if (!fs::exists(full, ec)) return std::nullopt;
  return full;
}

std::optional<std::string> Bundle::FactoryFunctionName(const Uuid& factory) const {
  const Dictionary* factories = DictionaryEntry(info_, "CFPlugInFactories");
  if (!factories) return std::nullopt;
  for (const auto& [uuid, function] : *factories) {
    // Returns the first key, in the dictionary's iteration order, whose parsed UUID equals
    // factory.
    if (Uuid::Parse(uuid) == factory) return *function.AsString();
  }
  return std::nullopt;
}

std::vector<Uuid> Bundle::FactoriesForType(const Uuid& type) const {
  std::vector<Uuid> result;
  const Dictionary* types = DictionaryEntry(info_, "CFPlugInTypes");
  if (!types) return result;
  for (const auto& [uuid, factories] : *types) {
    // Every key that parses equal to type adds its factories, so the results from several matching
    // keys are concatenated.
    if (Uuid::Parse(uuid) != type) continue;
    for (const Value& factory : *factories.AsArray()) result.push_back(*Uuid::Parse(*factory.AsString()));
  }
  return result;
}

}  // namespace pf
