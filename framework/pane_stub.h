#pragma once
// A pane whose behaviour is not built yet: it reports its identity like every pane, answers a
// null context as every pane does, and declines Initialize so that the host leaves it out of
// the dialog.
#include "framework/pane_adapter.h"

namespace vantorel {

struct StubPane : PaneBase {
  OSStatus Initialize(pf::ControlRef, pf::PrintSession&) { return kPaneNotBuilt; }
};

}  // namespace vantorel
