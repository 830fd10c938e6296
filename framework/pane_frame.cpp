/*
 * Builds the COM-style plug-in objects of the pane binary interface. MakePaneInstance checks the
 * requested plug-in type, makes a PaneInstance whose table lies inside the record itself,
 * remembers the pane's definition in a module-wide list and registers the instance with the
 * plug-in loader. QueryInterface later finds that definition again from the instance's factory
 * UUID and makes a new PaneInterface table: the shared header functions plus the pane's seven
 * operations. Release frees the table together with its interface.
 */
#include "framework/pane_frame.h"

#include <new>
#include <vector>

#include "framework/localized.h"
#include "platform/plugin/plugin_loader.h"

namespace vantorel {
namespace {

// The definitions this module has made instances for, so QueryInterface can fill a table from
// the instance's factory identifier alone.
std::vector<const PaneDefinition*>& KnownPanes() {
  // Made on first use and only ever grown by RememberPane.
  static std::vector<const PaneDefinition*> panes;
  return panes;
}

void RememberPane(const PaneDefinition& pane) {
  for (const PaneDefinition* known : KnownPanes()) {
    // Pointers are compared, so making many instances of one definition adds a single entry.
    if (known == &pane) return;
  }
  KnownPanes().push_back(&pane);
}

const PaneDefinition* PaneForFactory(const pf::Uuid& factory) {
  for (const PaneDefinition* known : KnownPanes()) {
    // The first match wins; a factory string that does not parse gives an empty optional, which
    // never equals a UUID.
    if (pf::Uuid::Parse(known->constants.factory_uuid) == factory) return known;
  }
  return nullptr;
}

PaneInterface* FromHeader(PMPlugInHeaderInterface* object) { return reinterpret_cast<PaneInterface*>(object); }

OSStatus Retain(PMPlugInHeaderInterface* object) {
  if (object) ++FromHeader(object)->refCount;
  return kNoErr;
}

// The caller's pointer is nulled before the count drops. After one Retain the count is 2: the
// first Release leaves 1, the second reaches 0 and frees both the table and the interface.
OSStatus Release(PMPlugInHeaderInterface** object_pointer) {
  if (!object_pointer || !*object_pointer) return kNoErr;
  PaneInterface* object = FromHeader(*object_pointer);
  *object_pointer = nullptr;
  if (object->refCount > 0) --object->refCount;
  if (object->refCount == 0) {
    delete object->vtable;
    delete object;
  }
  return kNoErr;
}

OSStatus GetAPIVersion(PMPlugInHeaderInterface*, PMPlugInAPIVersion* version) {
  if (version) *version = {1, 0, 1, 0};
  return kNoErr;
}

PaneInterface* MakePaneInterface(const PaneOperations& operations) {
  // The interface starts with a count of 1, owned by the caller until its Release.
  auto* object = new (std::nothrow) PaneInterface{nullptr, 1};
  if (!object) return nullptr;
  object->vtable = new (std::nothrow) PaneInterfaceTable{};
  if (object->vtable) {
    *object->vtable = PaneInterfaceTable{
        .header = {Retain, Release, GetAPIVersion},
        .Prologue = operations.prologue,
        .Initialize = operations.initialize,
        .Sync = operations.sync,
        .GetSummaryText = operations.get_summary_text,
        .Open = operations.open,
        .Close = operations.close,
        .Terminate = operations.terminate,
    };
  }
  return object;
}

std::uint32_t IUnknownAddRef(void* self) {
  if (!self) return 0;
  return ++static_cast<PaneInstance*>(self)->refCount;
}

std::uint32_t IUnknownRelease(void* self) {
  auto* instance = static_cast<PaneInstance*>(self);
  // A null instance or a count already at 0 returns 0 and deletes nothing.
  if (!instance || instance->refCount == 0) return 0;
  const std::uint32_t count = --instance->refCount;
  if (count == 0) {
    // Unregistering comes before the delete because it reads factoryID from the instance.
    pf::CFPlugInRemoveInstanceForFactory(instance->factoryID);
    delete instance;
  }
  return count;
}

std::int32_t QueryInterface(void* self, pf::Uuid interface_id, void** out) {
  auto* instance = static_cast<PaneInstance*>(self);
  // Nulling *out first means every refusal below leaves the caller holding null.
  if (!out) return kInterfaceNotOffered;
  *out = nullptr;
  if (!instance) return kInterfaceNotOffered;
  if (pf::Uuid::Parse(kIUnknownInterface) == interface_id) {
    instance->vtable->AddRef(instance);
    *out = instance;
    return kNoErr;
  }
  if (pf::Uuid::Parse(kExtensionInterface) == interface_id) {
    const PaneDefinition* pane = PaneForFactory(instance->factoryID);
    if (!pane) return kInterfaceNotOffered;
    *out = MakePaneInterface(pane->operations);
    return kNoErr;
  }
  return kInterfaceNotOffered;
}

}  // namespace

void* MakePaneInstance(const PaneDefinition& pane, void* /*allocator*/, const pf::Uuid* type) {
  const std::optional<pf::Uuid> plug_in_type = pf::Uuid::Parse(kPlugInType);
  const std::optional<pf::Uuid> factory = pf::Uuid::Parse(pane.constants.factory_uuid);
  // Both UUID strings must parse, and the requested type must be the print dialog extension type.
  if (!type || !plug_in_type || !factory || *type != *plug_in_type) return nullptr;
  auto* instance = new (std::nothrow) PaneInstance{};
  if (!instance) return nullptr;
  // The table pointer points into the record, so the instance's own address serves as the COM
  // object.
  instance->vtable = &instance->table;
  instance->table = IUnknownTable{nullptr, QueryInterface, IUnknownAddRef, IUnknownRelease};
  instance->factoryID = *factory;
  instance->refCount = 1;
  // The definition is remembered before the instance is handed out, so QueryInterface can find it.
  RememberPane(pane);
  pf::CFPlugInAddInstanceForFactory(*factory);
  return instance;
}

const pf::Bundle* FindPaneBundle(const PaneConstants& constants) {
  return pf::BundleWithIdentifier(constants.bundle_identifier);
}

void ReportPaneIdentity(const PaneConstants& constants, const pf::Bundle* bundle, OSType* creator,
                        std::string* kind, std::string* title, std::uint32_t* max_horizontal,
                        std::uint32_t* max_vertical) {
  if (creator) *creator = kPaneCreator;
  if (kind) *kind = constants.kind_identifier;
  if (title) *title = Localized(bundle, constants.title_key);
  if (max_horizontal) *max_horizontal = constants.max_horizontal;
  if (max_vertical) *max_vertical = constants.max_vertical;
}

}  // namespace vantorel
