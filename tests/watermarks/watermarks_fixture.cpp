/*
 * Sets up the Watermarks fixture. TestFonts copies a fixed set of font files into a scratch folder
 * and points fontconfig at a configuration listing only that folder, then resets it when
 * destroyed. SetUp installs these fonts after the base pane setup. StartOn picks the family from
 * "talvic" in the PPD path, opens a session, and starts the pane through that family's operations.
 * It then opens the pane unless told not to. The other helpers read popup items, options and
 * summary rows, and write edited copies of sample PPDs.
 */
#include "watermarks_fixture.h"

#include <filesystem>

#include "panes/watermarks/pane_identity.h"
#include "tests/support/pane_operations.h"

namespace wmtest {

void TestFonts::Use(const std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  fs::create_directories(folder_.path() / "fonts");
  for (const std::string& file : files) {
    // ASSERT_TRUE returns from Use on failure. Later files are then left uncopied and fontconfig
    // keeps its previous configuration.
    ASSERT_TRUE(fs::exists(file)) << file << " (installed by scripts/install-deps.sh)";
    fs::copy_file(file, folder_.path() / "fonts" / fs::path(file).filename(), fs::copy_options::overwrite_existing);
  }
  // The cache directory is also inside the scratch folder, so fontconfig writes its cache there
  // and nowhere else.
  const fs::path config = folder_.Write(
      "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + (folder_.path() / "fonts").string() +
                        "</dir>\n  <cachedir>" + (folder_.path() / "cache").string() + "</cachedir>\n</fontconfig>\n");
  pf::UseFontConfigFile(config.string());
}

// Passing nullopt hands fontconfig back its default configuration once the fixture ends.
TestFonts::~TestFonts() { pf::UseFontConfigFile(std::nullopt); }

void WatermarksPaneTest::SetUp() {
  PaneTest::SetUp();
  fonts_.Use({TestFonts::kDejaVuSans, TestFonts::kLiberationSerif, TestFonts::kNimbusSansCFF,
              TestFonts::kNimbusRomanType1});
}

const vantorel::PaneOperations& WatermarksPaneTest::Operations(bool talvic) {
  return test_support::PaneOperationsOf<vantorel::WatermarksContext, vantorel::watermarks::kIdentity>(talvic);
}

OSStatus WatermarksPaneTest::StartOn(const std::string& ppd, const std::string& queue, bool shown) {
  // The family follows a substring of the whole path. EditedPPD and PPDWithoutOption keep the
  // sample's file name, so their copies pick the same family as the sample.
  talvic_ = ppd.find("talvic") != std::string::npos;
  OpenSession(ppd, queue);
  return StartShown(shown);
}

OSStatus WatermarksPaneTest::Restart() {
  Stop();
  return StartShown(true);
}

OSStatus WatermarksPaneTest::StartShown(bool shown) {
  const OSStatus status = Start(Operations(talvic_));
  // A failed start, or a pane asked not to be shown, returns at once without calling open.
  if (status != 0 || !shown) return status;
  return ops().open(raw_context());
}

std::vector<std::string> WatermarksPaneTest::Items(std::int32_t popup) {
  std::vector<std::string> texts;
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(Control(popup));
  // Menu items are numbered from 1, and the loop includes the last one.
  for (pf::MenuItemIndex item = 1; item <= pf::CountMenuItems(menu); ++item) {
    std::string text;
    pf::CopyMenuItemTextAsCFString(menu, item, &text);
    texts.push_back(text);
  }
  return texts;
}

std::int32_t WatermarksPaneTest::ItemNamed(std::int32_t popup, const std::string& text) {
  const std::vector<std::string> texts = Items(popup);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return static_cast<std::int32_t>(i + 1);
  ADD_FAILURE() << "no item " << text;
  return 0;
}

std::optional<std::string> WatermarksPaneTest::Option(const std::string& keyword) {
  const auto found = settings().find(keyword);
  if (found == settings().end()) return std::nullopt;
  return found->second;
}

std::vector<std::pair<std::string, std::string>> WatermarksPaneTest::SummaryRows() {
  std::vector<std::string> titles, values;
  EXPECT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  std::vector<std::pair<std::string, std::string>> rows;
  // The two lists are paired only up to the shorter one's length.
  for (std::size_t i = 0; i < titles.size() && i < values.size(); ++i) rows.emplace_back(titles[i], values[i]);
  return rows;
}

std::string EditedPPD(const test_support::ScratchFolder& folder, const std::string& sample, const std::string& from,
                      const std::string& to) {
  std::string text = test_support::ReadFile(SamplePPD(sample));
  // Only the first occurrence is replaced. When `from` is absent, a failure is recorded and an
  // unchanged copy is still written.
  if (const std::size_t at = text.find(from); at != std::string::npos) {
    text.replace(at, from.size(), to);
  } else {
    ADD_FAILURE() << sample << " has no " << from;
  }
  return folder.Write(sample, text).string();
}

std::string PPDWithoutOption(const test_support::ScratchFolder& folder, const std::string& sample,
                             const std::string& keyword) {
  std::string text = test_support::ReadFile(SamplePPD(sample));
  const std::size_t open = text.find("*OpenUI *" + keyword + "/");
  const std::size_t close = text.find("*CloseUI: *" + keyword);
  if (open == std::string::npos || close == std::string::npos) {
    ADD_FAILURE() << sample << " has no option " << keyword;
  } else {
    // Erases from the OpenUI marker through the newline that ends the CloseUI line, dropping the
    // whole option block.
    text.erase(open, text.find('\n', close) + 1 - open);
  }
  return folder.Write(sample, text).string();
}

}  // namespace wmtest
