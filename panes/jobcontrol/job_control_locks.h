#pragma once
// The pane's lock buttons and the lock mask they make.
#include <cstdint>

#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

// The lock mask of locks 227, 317, 327, 337, 417, 427 and the folder pass code flag.
std::uint32_t CurrentLockMask(const JobControlContext& context);

// Sets a lock button so that its value changes, and its icon is redrawn, either way: on is
// set directly, off as on and then off.
void SetLockValue(pf::ControlRef lock, bool on);

// Whether a mask locks the field of `bit` (any bit of its nibble).
constexpr bool MaskLocks(std::uint32_t mask, LockBit bit) { return (mask & LockNibble(bit)) != 0; }

}  // namespace vantorel::jobcontrol
