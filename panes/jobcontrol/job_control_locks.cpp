/*
 * Turns the lock buttons' states into a bit mask, and sets a lock button so that its change is
 * always seen.
 */
#include "panes/jobcontrol/job_control_locks.h"

#include "framework/controls.h"

namespace vantorel::jobcontrol {

std::uint32_t CurrentLockMask(const JobControlContext& context) {
  const JobControlControls& c = context.controls;
  std::uint32_t mask = 0;
  if (IsOn(c.pinLock)) mask |= kPinLockBit;
  if (IsOn(c.loginNameLock)) mask |= kLoginNameLockBit;
  if (IsOn(c.passwordLock)) mask |= kPasswordLockBit;
  if (IsOn(c.userNumberLock)) mask |= kUserNumberLockBit;
  if (IsOn(c.userNameLock)) mask |= kUserNameLockBit;
  if (IsOn(c.jobNameLock)) mask |= kJobNameLockBit;
  // The folder pass code lock has no button here; its state comes from folderPassCodeLocked.
  if (context.folderPassCodeLocked) mask |= kFolderPassCodeLockBit;
  return mask;
}

void SetLockValue(pf::ControlRef lock, bool on) {
  if (!lock) return;
  pf::SetControlValue(lock, 1);
  if (!on) pf::SetControlValue(lock, 0);
}

}  // namespace vantorel::jobcontrol
