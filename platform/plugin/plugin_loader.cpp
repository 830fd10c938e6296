/*
 * Keeps one process-wide registry of plug-in bundles in load order, the libraries opened for them,
 * and a live-instance count per bundle. LoadPlugInBundle and ScanPlugInFolder add bundles.
 * CFPlugInInstanceCreate finds the bundle naming a factory, opens its library on first use and
 * calls the exported factory function. Instances report themselves through the Add and Remove
 * calls, and UnloadUnusedPlugIns later closes each library whose count is zero.
 */
#include "platform/plugin/plugin_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>

namespace pf {
namespace {

namespace fs = std::filesystem;

struct PlugInState {
  std::vector<const Bundle*> bundles;          // plug-in bundles, in load order
  std::map<const Bundle*, void*> libraries;    // open libraries by bundle
  std::map<const Bundle*, int> live_instances; // instances alive per bundle
};

// Built on first use and shared by every function here.
PlugInState& State() {
  static PlugInState state;
  return state;
}

// The first bundle in load order that names a function for the factory wins when several list the
// same factory UUID.
const Bundle* BundleForFactory(const Uuid& factory) {
  for (const Bundle* bundle : State().bundles) {
    if (bundle->FactoryFunctionName(factory)) return bundle;
  }
  return nullptr;
}

std::string LastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

void* OpenLibrary(const Bundle& bundle, std::string* error) {
  auto& libraries = State().libraries;
  // A bundle's library is opened only once, so the single dlclose in UnloadUnusedPlugIns matches
  // it.
  if (const auto it = libraries.find(&bundle); it != libraries.end()) return it->second;
  const fs::path executable = bundle.ExecutablePath();
  if (executable.empty()) {
    *error = "bundle " + bundle.identifier() + " names no executable (CFBundleExecutable)";
    return nullptr;
  }
  std::error_code ec;
  if (!fs::is_regular_file(executable, ec)) {
    *error = "bundle " + bundle.identifier() + ": executable " + executable.string() + " is missing";
    return nullptr;
  }
  // RTLD_NOW reports unresolved symbols here rather than at some later call, and RTLD_LOCAL keeps
  // one plug-in's exports from resolving another's look-ups.
  void* handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *error = "bundle " + bundle.identifier() + ": cannot load " + executable.string() + ": " + LastDlError();
    return nullptr;
  }
  libraries.emplace(&bundle, handle);
  return handle;
}

}  // namespace

const Bundle* LoadPlugInBundle(const fs::path& path, std::string* error) {
  std::error_code ec;
  // Canonical form makes "x/../a.plugin" and "a.plugin" the same folder for the check below.
  const fs::path where = fs::weakly_canonical(path, ec);
  auto& bundles = State().bundles;
  for (const Bundle* known : bundles) {
    if (known->path() == where) return known;
  }
  std::unique_ptr<Bundle> opened = Bundle::Open(where, error);
  if (!opened) return nullptr;
  const std::string identifier = opened->identifier();
  // A bundle registered earlier from this same folder, but not yet a plug-in bundle, is reused and
  // the freshly opened copy is discarded.
  if (const Bundle* registered = BundleWithIdentifier(identifier)) {
    if (registered->path() != where) {
      if (error) *error = "bundle " + where.string() + ": identifier " + identifier + " is already loaded from " +
                          registered->path().string();
      return nullptr;
    }
  } else {
    RegisterBundle(std::move(opened));
  }
  // Looked up again because `opened` was moved into the registry, or was never registered.
  const Bundle* bundle = BundleWithIdentifier(identifier);
  // Keeps each bundle once in the load order even when it was registered before it became a
  // plug-in bundle.
  if (std::find(bundles.begin(), bundles.end(), bundle) == bundles.end()) bundles.push_back(bundle);
  return bundle;
}

std::vector<const Bundle*> ScanPlugInFolder(const fs::path& folder, std::vector<std::string>* errors) {
  std::vector<const Bundle*> found;
  std::error_code ec;
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".plugin") candidates.push_back(it->path());
  }
  if (ec) {
    if (errors) errors->push_back("cannot read plug-in folder " + folder.string() + ": " + ec.message());
    return found;
  }
  // Sorting fixes the load order, which decides which bundle BundleForFactory picks for a factory
  // UUID that several bundles list.
  std::sort(candidates.begin(), candidates.end());
  for (const fs::path& candidate : candidates) {
    std::string error;
    if (const Bundle* bundle = LoadPlugInBundle(candidate, &error)) {
      found.push_back(bundle);
    } else if (errors) {
      errors->push_back(error);
    }
  }
  return found;
}

std::vector<Uuid> CFPlugInFindFactoriesForPlugInType(const Uuid& type) {
  std::vector<Uuid> factories;
  for (const Bundle* bundle : State().bundles) {
    for (const Uuid& factory : bundle->FactoriesForType(type)) {
      // Factories listed under the type but given no function name are left out, so every UUID
      // returned has a function name that CFPlugInInstanceCreate can look up.
      if (bundle->FactoryFunctionName(factory)) factories.push_back(factory);
    }
  }
  return factories;
}

void* CFPlugInInstanceCreate(void* allocator, const Uuid& factory, const Uuid& type, std::string* error) {
  std::string ignored;
  // With a local fallback, the rest of the function can write *error without checking for null.
  if (!error) error = &ignored;
  error->clear();
  const Bundle* bundle = BundleForFactory(factory);
  if (!bundle) {
    *error = "no plug-in bundle registers factory " + factory.ToString();
    return nullptr;
  }
  void* library = OpenLibrary(*bundle, error);
  if (!library) return nullptr;
  const std::string name = *bundle->FactoryFunctionName(factory);
  // Clears any earlier message so LastDlError reports this look-up's failure.
  dlerror();
  void* symbol = dlsym(library, name.c_str());
  if (!symbol) {
    *error = "bundle " + bundle->identifier() + ": factory function " + name + " not found: " + LastDlError();
    return nullptr;
  }
  const auto function = reinterpret_cast<PlugInFactoryFunction>(symbol);
  // A factory that returns nullptr leaves *error empty, which is how a caller tells a declined
  // type from a load failure.
  return function(allocator, &type);
}

void CFPlugInAddInstanceForFactory(const Uuid& factory) {
  // operator[] starts a bundle at 0, so the first instance makes its count 1.
  if (const Bundle* bundle = BundleForFactory(factory)) ++State().live_instances[bundle];
}

void CFPlugInRemoveInstanceForFactory(const Uuid& factory) {
  const Bundle* bundle = BundleForFactory(factory);
  if (!bundle) return;
  auto& count = State().live_instances[bundle];
  // An unmatched remove leaves the count at zero instead of going negative.
  if (count > 0) --count;
}

void UnloadUnusedPlugIns() {
  auto& state = State();
  for (auto it = state.libraries.begin(); it != state.libraries.end();) {
    if (state.live_instances[it->first] > 0) {
      ++it;
      continue;
    }
    dlclose(it->second);
    // erase returns the next iterator, so the loop keeps going after removing an entry.
    it = state.libraries.erase(it);
  }
}

bool PlugInLibraryIsLoaded(const Bundle& bundle) {
  return State().libraries.contains(&bundle);
}

}  // namespace pf
