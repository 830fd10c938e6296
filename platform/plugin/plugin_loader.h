#pragma once
// The plug-in loader: bundles whose Info.plist lists factories (CFPlugInFactories: factory UUID ->
// exported function name) for plug-in types (CFPlugInTypes: type UUID -> factory UUIDs).
// A bundle's library is loaded on the first instance request and closed again once no instance
// of its factories is alive.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bundle/bundle.h"
#include "platform/core/uuid.h"

namespace pf {

// A factory function as a bundle exports it (C linkage): allocator (ignored), requested type.
using PlugInFactoryFunction = void* (*)(void* allocator, const Uuid* type);

// Opens the bundle at `path`, registers it (BundleWithIdentifier finds it from then on) and adds it
// to the plug-in bundles. Opening the same folder again returns the bundle already known.
// nullptr with *error when the bundle is malformed or another folder already has its identifier.
const Bundle* LoadPlugInBundle(const std::filesystem::path& path, std::string* error);

// Loads every "*.plugin" folder of `folder` (sorted by name); one line per failing bundle goes
// to *errors, the others load. A missing folder is one error.
std::vector<const Bundle*> ScanPlugInFolder(const std::filesystem::path& folder, std::vector<std::string>* errors);

// Factories of all plug-in bundles that register the type.
std::vector<Uuid> CFPlugInFindFactoriesForPlugInType(const Uuid& type);

// Loads the library of the bundle that registers `factory` (RTLD_NOW | RTLD_LOCAL), looks up its
// factory function and calls it with `type`. nullptr with *error when the library or the function
// cannot be had; nullptr with *error empty when the factory declines the type.
void* CFPlugInInstanceCreate(void* allocator, const Uuid& factory, const Uuid& type, std::string* error);

// Called by plug-in instances when they are made and when they are freed.
void CFPlugInAddInstanceForFactory(const Uuid& factory);
void CFPlugInRemoveInstanceForFactory(const Uuid& factory);

// Closes every library that has no live instance. Separate from CFPlugInRemoveInstanceForFactory
// because that call comes from code inside the library, which must not be unmapped under it:
// the host calls this after it has released an instance.
void UnloadUnusedPlugIns();

// Whether the bundle's library is open now.
bool PlugInLibraryIsLoaded(const Bundle& bundle);

}  // namespace pf
