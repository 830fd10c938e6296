#pragma once
// Lock buttons: bevel buttons whose value 1 means locked, showing the system's padlock.
#include "platform/toolkit/control.h"

namespace vantorel {

// Shows the locked padlock ('macs' 'lock') when the button's value is 1, else the unlocked
// one ('ulck'), and redraws the button. Returns the status of the icon lookup (-50 without
// a button); the button keeps its icon when the lookup fails.
pf::OSStatus SetLockIconRef(pf::ControlRef lock_button);

}  // namespace vantorel
