#include "billing_fixture.h"

namespace bctest {
namespace {

constexpr vantorel::PaneConstants kConstants{
    .factory_function = "VantorelBillingCodePluginFactory",
    .factory_uuid = VANTOREL_BILLING_FACTORY_UUID,
    .bundle_identifier = "vantorel.print.pde.orvex.BillingCode",
    .kind_identifier = "vantorel.print.pde.orvex.BillingCodeKind",
    .title_key = vantorel::billing::kTitleKey,
    .max_horizontal = vantorel::kPaneMaxHorizontal,
    .max_vertical = vantorel::billing::kMaxVerticalSize,
};

}  // namespace

const vantorel::PaneOperations& BillingCodePaneTest::Operations() {
  return vantorel::PaneAdapter<vantorel::BillingCodeContext>::kOperations<kConstants>;
}

OSStatus BillingCodePaneTest::CloseAndRestart() {
  EXPECT_EQ(ops().close(raw_context()), 0);
  Stop();
  return Start();
}

}  // namespace bctest
