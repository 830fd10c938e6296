#pragma once
// Setting a check box or lock button from code so that its value-changed handlers always run.
#include "platform/toolkit/toolkit.h"

namespace vantorel {

// An off value is set by setting on and then off, so the handlers run whatever the value was.
inline void SetValueRunningHandlers(pf::ControlRef control, bool on) {
  pf::SetControlValue(control, 1);
  if (!on) pf::SetControlValue(control, 0);
}

}  // namespace vantorel
