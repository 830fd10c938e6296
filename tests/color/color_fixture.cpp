#include "color_fixture.h"

namespace colortest {
namespace {

constexpr vantorel::PaneConstants Constants(bool talvic) {
  return vantorel::PaneConstants{
      .factory_function = "VantorelColorPluginFactory",
      .factory_uuid = talvic ? "0B7A3C55-0000-4000-8000-000000000002" : "0B7A3C55-0000-4000-8000-000000000001",
      .bundle_identifier = talvic ? "vantorel.print.pde.talvic.Color" : "vantorel.print.pde.orvex.Color",
      .kind_identifier = talvic ? "vantorel.print.pde.talvic.ColorKind" : "vantorel.print.pde.orvex.ColorKind",
      .title_key = "Color",
      .max_horizontal = vantorel::kPaneMaxHorizontal,
      .max_vertical = talvic ? 270u : 300u,
      .talvic = talvic,
  };
}
constexpr vantorel::PaneConstants kOrvex = Constants(false);
constexpr vantorel::PaneConstants kTalvic = Constants(true);

}  // namespace

const vantorel::PaneOperations& ColorPaneTest::Operations(bool talvic) {
  using Adapter = vantorel::PaneAdapter<vantorel::ColorContext>;
  return talvic ? Adapter::kOperations<kTalvic> : Adapter::kOperations<kOrvex>;
}

OSStatus ColorPaneTest::StartOn(const std::string& ppd, const std::string& queue) {
  talvic_ = ppd.find("talvic") != std::string::npos;
  OpenSession(ppd, queue);
  return Start(Operations(talvic_));
}

OSStatus ColorPaneTest::CloseAndRestart() {
  EXPECT_EQ(ops().close(raw_context()), 0);
  Stop();
  return Start(Operations(talvic_));
}

std::optional<std::string> ColorPaneTest::Option(const std::string& keyword) {
  const auto found = settings().find(keyword);
  if (found == settings().end()) return std::nullopt;
  return found->second;
}

std::string EditedPPD(const test_support::ScratchFolder& folder, const std::string& sample, const std::string& from,
                      const std::string& to) {
  std::string text = test_support::ReadFile(SamplePPD(sample));
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return folder.Write(sample, text).string();
}

}  // namespace colortest
