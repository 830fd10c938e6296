#include "job_control_fixture.h"

namespace jctest {
namespace {

constexpr vantorel::PaneConstants Constants(bool talvic) {
  return vantorel::PaneConstants{
      .factory_function = "VantorelJobControlPluginFactory",
      .factory_uuid = talvic ? "9F390B5D-DA57-44DB-A763-659307FE9DE1" : "9179051B-E5BC-4EA0-8E52-7D238679F1B0",
      .bundle_identifier = talvic ? "vantorel.print.pde.talvic.JobControl" : "vantorel.print.pde.orvex.JobControl",
      .kind_identifier =
          talvic ? "vantorel.print.pde.talvic.JobControlKind" : "vantorel.print.pde.orvex.JobControlKind",
      .title_key = "Job Control",
      .max_horizontal = vantorel::kPaneMaxHorizontal,
      .max_vertical = vantorel::jobcontrol::kMaxVerticalSize,
      .talvic = talvic,
  };
}
constexpr vantorel::PaneConstants kOrvex = Constants(false);
constexpr vantorel::PaneConstants kTalvic = Constants(true);

}  // namespace

const vantorel::PaneOperations& JobControlPaneTest::Operations(bool talvic) {
  using Adapter = vantorel::PaneAdapter<vantorel::JobControlContext>;
  return talvic ? Adapter::kOperations<kTalvic> : Adapter::kOperations<kOrvex>;
}

}  // namespace jctest
