/*
 * Gives the Color pane tests their helpers. StartOn picks the family from the PPD name and starts
 * a pane of that build. CloseAndRestart closes and restarts with the same family. Option looks a
 * keyword up in the settings, and EditedPPD writes a copy of a sample printer with one piece of
 * text replaced.
 */
#include "color_fixture.h"

#include "panes/color/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace colortest {

const vantorel::PaneOperations& ColorPaneTest::Operations(bool talvic) {
  return test_support::PaneOperationsOf<vantorel::ColorContext, vantorel::color::kIdentity>(talvic);
}

OSStatus ColorPaneTest::StartOn(const std::string& ppd, const std::string& queue) {
  // The family is talvic whenever "talvic" appears anywhere in the path, and is kept so
  // CloseAndRestart builds the same family.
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
  // Only the first occurrence is replaced; when `from` is absent the expectation fails and the
  // sample is written unchanged.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return folder.Write(sample, text).string();
}

}  // namespace colortest
