#pragma once
// System icons, named by creator and type ('macs' 'lock' is the locked padlock).
#include <cstdint>

#include "platform/toolkit/types.h"

namespace pf {

// A value: nothing to release.
struct IconRef {
  OSType creator = 0;
  OSType type = 0;
  explicit operator bool() const { return type != 0; }
  bool operator==(const IconRef&) const = default;
};

constexpr std::int16_t kOnSystemDisk = -32768;
constexpr OSType kSystemIconsCreator = FourCC("macs");
constexpr OSType kLockedIcon = FourCC("lock");
constexpr OSType kUnlockedIcon = FourCC("ulck");

// Known system icons (creator 'macs'): 'lock', 'ulck', 'stop', 'note', 'caut', 'fldr'.
// Anything else gives noSuchIconErr.
OSStatus GetIconRef(std::int16_t volume, OSType creator, OSType icon_type, IconRef* out);
inline OSStatus ReleaseIconRef(IconRef) { return noErr; }

}  // namespace pf
