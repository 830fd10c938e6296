#pragma once
// The binary interface between the print dialog host and a pane bundle.
//
// A pane bundle exports one factory with C linkage (PaneFactoryFunction). Asked for
// kPlugInType it returns a PaneInstance, a COM-style object whose table begins inside the
// record itself. QueryInterface on it hands out, for kExtensionInterface, a fresh PaneInterface
// whose ten-slot table carries the plug-in header (Retain, Release, GetAPIVersion) and the seven
// pane operations, and for kIUnknownInterface the instance itself with its count raised.
//
// Host and panes are built by the same compiler, so the pane operations use C++ types for their
// out-arguments: the caller owns every string and vector it passes in. The status codes the
// operations return are declared, with their meanings, in framework/status_codes.h.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/status_codes.h"
#include "platform/core/uuid.h"

namespace pf {
class Control;       // the toolkit's control (platform/toolkit)
class PrintSession;  // the printing manager's session (platform/printing/print_session.h)
}  // namespace pf

namespace vantorel {

using OSType = std::uint32_t;

inline constexpr char kPlugInType[] = "BDB091F4-E57F-11D3-B5CC-0050E4603277";          // print dialog extension
inline constexpr char kExtensionInterface[] = "A996FD7E-B738-11D3-8519-0050E4603277";  // its interface
inline constexpr char kIUnknownInterface[] = "00000000-0000-0000-C000-000000000046";   // base interface

inline constexpr OSType kPaneCreator = 0x70646520;  // 'pde '
inline constexpr std::uint32_t kPaneMaxHorizontal = 150;

// Sync direction: 1 sets the controls from the print settings, 0 writes the controls into them.
// Other values do nothing.
using SyncDirection = std::uint8_t;
inline constexpr SyncDirection kSyncSettingsToControls = 1;
inline constexpr SyncDirection kSyncControlsToSettings = 0;

// The factory every pane bundle exports (CFPlugInFactories names it): allocator (ignored),
// requested plug-in type. Returns a PaneInstance* or null.
using PaneFactoryFunction = void* (*)(void* allocator, const pf::Uuid* type);

// Base interface (IUnknown). The instance is passed as `self`.
struct IUnknownTable {
  void* reserved;  // always null
  std::int32_t (*QueryInterface)(void* self, pf::Uuid interface_id, void** out);
  std::uint32_t (*AddRef)(void* self);   // IUnknownAddRef
  std::uint32_t (*Release)(void* self);  // IUnknownRelease
};

// What the factory returns. `vtable` points at `table`, the record carries its own table.
struct PaneInstance {
  IUnknownTable* vtable;
  IUnknownTable table;
  pf::Uuid factoryID;     // this build's factory UUID
  std::uint32_t refCount;  // 1 at creation
};

struct PMPlugInAPIVersion {
  std::uint32_t buildVersionMajor;
  std::uint32_t buildVersionMinor;
  std::uint32_t baseVersionMajor;
  std::uint32_t baseVersionMinor;
};

// The plug-in header: the first three slots of every print dialog extension table. Its
// operations receive the PaneInterface typed as PMPlugInHeaderInterface (see AsHeader).
struct PMPlugInHeaderInterface;
struct PMPlugInHeader {
  OSStatus (*Retain)(PMPlugInHeaderInterface* object);
  // Takes the object from *object and nulls the caller's pointer, whatever the count.
  OSStatus (*Release)(PMPlugInHeaderInterface** object);
  OSStatus (*GetAPIVersion)(PMPlugInHeaderInterface* object, PMPlugInAPIVersion* version);
};
struct PMPlugInHeaderInterface {
  const PMPlugInHeader* vtable;
};

// A pane's context: created by Prologue, passed back to every other operation, freed by
// Terminate. The host never looks inside it.
using PaneContext = void*;

using PanePrologueFunction = OSStatus (*)(PaneContext* context, OSType* creator, std::string* kind,
                                          std::string* title, std::uint32_t* max_horizontal,
                                          std::uint32_t* max_vertical);
// flags and extension reference are ignored by the panes; parent is the user pane the pane
// embeds its controls into.
using PaneInitializeFunction = OSStatus (*)(PaneContext context, std::uint32_t* flags, void* extension_ref,
                                            pf::Control* parent, pf::PrintSession* session);
using PaneSyncFunction = OSStatus (*)(PaneContext context, pf::PrintSession* session, SyncDirection direction);
// Fills two parallel lists (titles, summaries); the caller owns them.
using PaneGetSummaryTextFunction = OSStatus (*)(PaneContext context, std::vector<std::string>* titles,
                                                std::vector<std::string>* summaries);
using PaneOpenFunction = OSStatus (*)(PaneContext context);
// A non-zero status keeps the user on the pane.
using PaneCloseFunction = OSStatus (*)(PaneContext context);
using PaneTerminateFunction = OSStatus (*)(PaneContext context, OSStatus host_status);

// Ten slots, in this order.
struct PaneInterfaceTable {
  PMPlugInHeader header;  // 1 Retain, 2 Release, 3 GetAPIVersion
  PanePrologueFunction Prologue;              // 4
  PaneInitializeFunction Initialize;          // 5
  PaneSyncFunction Sync;                      // 6
  PaneGetSummaryTextFunction GetSummaryText;  // 7
  PaneOpenFunction Open;                      // 8
  PaneCloseFunction Close;                    // 9
  PaneTerminateFunction Terminate;            // 10
};

// What QueryInterface hands out for kExtensionInterface; each request makes a new one.
struct PaneInterface {
  PaneInterfaceTable* vtable;  // null when the table could not be allocated
  std::uint32_t refCount;      // 1 at creation
};

// The header operations take the interface under its platform type.
inline PMPlugInHeaderInterface* AsHeader(PaneInterface* object) {
  return reinterpret_cast<PMPlugInHeaderInterface*>(object);
}

}  // namespace vantorel
