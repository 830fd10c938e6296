/*
 * Searches a group's direct sub-controls one by one and compares the number in each one's
 * ControlID, ignoring its signature.
 */
#include "framework/sub_control.h"

namespace vantorel {

pf::OSStatus FindSubControlByNumber(pf::ControlRef group, std::int32_t number, pf::ControlRef* out) {
  if (!group || !out) return pf::paramErr;
  std::uint16_t count = 0;
  pf::OSStatus status = pf::CountSubControls(group, &count);
  if (status != pf::noErr) return status;
  // Sub-control indexes run from 1 to count. A sub-control that cannot be fetched is skipped
  // rather than ending the search, so a later match still counts.
  for (std::uint16_t index = 1; index <= count; ++index) {
    pf::ControlRef sub = nullptr;
    if (pf::GetIndexedSubControl(group, index, &sub) != pf::noErr) continue;
    pf::ControlID id;
    if (pf::GetControlID(sub, &id) == pf::noErr && id.id == number) {
      *out = sub;
      return pf::noErr;
    }
  }
  return pf::errUnknownControl;
}

}  // namespace vantorel
