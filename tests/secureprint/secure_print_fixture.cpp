#include "secure_print_fixture.h"

namespace sptest {
namespace {

constexpr vantorel::PaneConstants kConstants{
    .factory_function = "VantorelSecurePrintPluginFactory",
    .factory_uuid = VANTOREL_SECUREPRINT_FACTORY_UUID,
    .bundle_identifier = "vantorel.print.pde.orvex.SecurePrint",
    .kind_identifier = "vantorel.print.pde.orvex.SecurePrintKind",
    .title_key = vantorel::secureprint::kTitleKey,
    .max_horizontal = vantorel::kPaneMaxHorizontal,
    .max_vertical = vantorel::secureprint::kMaxVerticalSize,
};

}  // namespace

const vantorel::PaneOperations& SecurePrintPaneTest::Operations() {
  return vantorel::PaneAdapter<vantorel::SecurePrintContext>::kOperations<kConstants>;
}

OSStatus SecurePrintPaneTest::StartOn(const std::optional<std::string>& device_uri) {
  session().set_printer(pf::Printer{kQueue, device_uri.value_or(std::string{})});
  if (!device_uri) session().set_printer(std::nullopt);
  return Start(Operations());
}

}  // namespace sptest
