/*
 * Resolves system icon names to IconRef values by checking the creator and type against a fixed
 * list; the volume argument is ignored.
 */
#include "platform/toolkit/icons.h"

#include <algorithm>
#include <array>

namespace pf {

OSStatus GetIconRef(std::int16_t, OSType creator, OSType icon_type, IconRef* out) {
  if (!out) return paramErr;
  static constexpr std::array<OSType, 6> kSystemIcons = {FourCC("lock"), FourCC("ulck"), FourCC("stop"),
                                                         FourCC("note"), FourCC("caut"), FourCC("fldr")};
  // Both the creator and the type must match; a known type under another creator is refused.
  if (creator != kSystemIconsCreator ||
      std::find(kSystemIcons.begin(), kSystemIcons.end(), icon_type) == kSystemIcons.end()) {
    return noSuchIconErr;
  }
  *out = IconRef{creator, icon_type};
  return noErr;
}

}  // namespace pf
