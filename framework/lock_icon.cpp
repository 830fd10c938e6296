/*
 * Fetches the system's locked or unlocked padlock icon according to the lock button's value and
 * puts it on the button before redrawing it.
 */
#include "framework/lock_icon.h"

#include "platform/toolkit/controls.h"
#include "platform/toolkit/icons.h"

namespace vantorel {

pf::OSStatus SetLockIconRef(pf::ControlRef lock_button) {
  if (!lock_button) return pf::paramErr;
  // Only exactly 1 means locked; 0 or any other value shows the unlocked padlock.
  const pf::OSType icon_type = pf::GetControlValue(lock_button) == 1 ? pf::kLockedIcon : pf::kUnlockedIcon;
  pf::IconRef icon;
  const pf::OSStatus status = pf::GetIconRef(pf::kOnSystemDisk, pf::kSystemIconsCreator, icon_type, &icon);
  if (status != pf::noErr) return status;
  pf::ControlButtonContentInfo content;
  content.contentType = pf::kControlContentIconRef;
  content.iconRef = icon;
  pf::SetBevelButtonContentInfo(lock_button, &content);
  pf::Draw1Control(lock_button);
  pf::ReleaseIconRef(icon);
  return status;
}

}  // namespace vantorel
