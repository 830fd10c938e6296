// A pane whose Initialize fails, so the dialog leaves it out.
#include "framework/pane_build.h"
#include "framework/pane_stub.h"

namespace vantorel {
namespace {
constexpr PaneConstants kDecliningPane = build::TestPaneConstants("VantorelScriptDecliningPluginFactory", VANTOREL_TEST_FACTORY_UUID,
                                                                "vantorel.print.pde.orvex.Color",
                                                                "vantorel.print.pde.orvex.ColorKind", "Declining", 100);
}  // namespace

const PaneDefinition& ThisPane() {
  return DefinePane<StubPane, kDecliningPane>();
}

}  // namespace vantorel
