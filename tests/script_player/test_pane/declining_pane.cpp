// A pane whose Initialize fails, so the dialog leaves it out.
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kDecliningPane = build::MakePaneConstants("Declining", 100);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kDecliningPane>();
}

}  // namespace vantorel
