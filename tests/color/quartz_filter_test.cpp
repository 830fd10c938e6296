// The Quartz filter: the template filled in, the file in the user's filter folder, its URL, and
// the writing Sync that names it in the print settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "color_fixture.h"
#include "panes/color/quartz_filter.h"
#include "platform/core/config.h"
#include "platform/core/property_list.h"
#include "platform/plugin/plugin_loader.h"

namespace colortest {
namespace {

using namespace vantorel;
using color::CreateMyQuartzFilter;
using color::QuartzFilterInput;

// HOME pointed at a scratch folder while the object lives.
class ScratchHome {
 public:
  // HOME is saved only if it is set, then overwritten for the object's life; the destructor
  // restores it, or unsets it when it was absent.
  ScratchHome() {
    if (const char* home = std::getenv("HOME")) saved_ = home;
    setenv("HOME", folder_.path().c_str(), 1);
  }
  ~ScratchHome() {
    if (saved_) setenv("HOME", saved_->c_str(), 1);
    else unsetenv("HOME");
  }
  const std::filesystem::path& path() const { return folder_.path(); }
  test_support::ScratchFolder& folder() { return folder_; }

 private:
  test_support::ScratchFolder folder_;
  std::optional<std::string> saved_;
};

// The orvex Color bundle is registered before the lookup so the filter template can be read from
// it.
const pf::Bundle* ColorBundle() {
  pane_test::RegisterBundle("vantorel.print.pde.orvex.Color");
  return pf::BundleWithIdentifier("vantorel.print.pde.orvex.Color");
}

// Reads the written .qfilter property list, and optionally its Name, down to FilterData,
// ColorSettings, DocumentColorSettings, CustomCorrection. An unreadable file fails the expectation
// and yields an empty array.
pf::Array Correction(const std::filesystem::path& file, std::string* name = nullptr) {
  std::string error;
  const auto filter = pf::ReadPropertyListFile(file, &error);
  EXPECT_TRUE(filter) << error;
  if (!filter) return {};
  const pf::Dictionary& root = *filter->AsDictionary();
  if (name) *name = *root.at("Name").AsString();
  return *root.at("FilterData").AsDictionary()->at("ColorSettings").AsDictionary()->at("DocumentColorSettings")
              .AsDictionary()->at("CustomCorrection").AsArray();
}

TEST(QuartzFilterTest, TheCorrectionAndNameAreFilledInAndTheRestKept) {
  test_support::ScratchFolder home;
  // With the numbers {30, -10, 5, 0}, the correction is the third number three times, then 0, the
  // first and the second, then a seventh number: {5, 5, 5, 0, 30, -10, 0}.
  const QuartzFilterInput input{"Q1", 30, -10, 5, 0};
  const auto url = CreateMyQuartzFilter(ColorBundle(), input, home.path());
  ASSERT_TRUE(url);
  EXPECT_TRUE(url->ends_with("/Library/Filters/Q1.qfilter")) << *url;
  EXPECT_TRUE(url->starts_with("file:///"));
  const auto file = home.path() / "Library/Filters/Q1.qfilter";
  std::string name;
  EXPECT_EQ(Correction(file, &name), (pf::Array{5, 5, 5, 0, 30, -10, 0}));
  EXPECT_EQ(name, "Q1");
  std::string error;
  EXPECT_EQ(pf::ReadPropertyListFile(file, &error)->AsDictionary()->at("FilterType"), pf::Value(1));
  // An older ColorSync reads six numbers.
  ASSERT_TRUE(CreateMyQuartzFilter(ColorBundle(), input, home.path(), 0x430));
  EXPECT_EQ(Correction(file).size(), 6u);
}

TEST(QuartzFilterTest, OneFilePerQueueHoldingTheLastValuesInTheFolderAsItWas) {
  test_support::ScratchFolder home;
  // A sibling filter is written first. After two writes for Q1 exactly two files remain, and the
  // second write's 20 has replaced the first's 10.
  home.Write("Library/Filters/Other.qfilter", "kept");
  ASSERT_TRUE(CreateMyQuartzFilter(ColorBundle(), {"Q1", 10, 0, 0, 0}, home.path()));
  ASSERT_TRUE(CreateMyQuartzFilter(ColorBundle(), {"Q1", 20, 0, 0, 0}, home.path()));
  EXPECT_EQ(Correction(home.path() / "Library/Filters/Q1.qfilter").at(4), pf::Value(20));
  EXPECT_EQ(test_support::ReadFile(home.path() / "Library/Filters/Other.qfilter"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "Library/Filters"), {}), 2);
}

TEST(QuartzFilterTest, QueueNamesAreFileNamesInTheFilterFolderOnly) {
  test_support::ScratchFolder home;
  // A name a URL cannot hold as it is is encoded in the URL; the file is still written.
  const auto url = CreateMyQuartzFilter(ColorBundle(), {"Office MFP", 0, 0, 0, 0}, home.path());
  ASSERT_TRUE(url);
  EXPECT_TRUE(url->ends_with("/Library/Filters/Office%20MFP.qfilter")) << *url;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "Library/Filters/Office MFP.qfilter"));
  // Names that would reach another folder are refused.
  for (const char* name : {"../escape", "a/b", "..", ".", ""}) {
    EXPECT_FALSE(CreateMyQuartzFilter(ColorBundle(), {name, 0, 0, 0, 0}, home.path())) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / "Library/escape.qfilter"));
  // Without the template there is no filter.
  EXPECT_FALSE(CreateMyQuartzFilter(nullptr, {"Q1", 0, 0, 0, 0}, home.path()));
}

TEST(QuartzFilterTest, TheConfiguredColorSyncVersionDecidesTheSeventhNumber) {
  struct Case {
    const char* configured;
    std::uint32_t version;
  };
  // Decimal and 0x-prefixed integers are taken as given; empty, negative or fractional text falls
  // back to 0x450.
  const Case cases[] = {{"", 0x450}, {"0x430", 0x430}, {"1073", 1073}, {"-1", 0x450}, {"4.3", 0x450}};
  for (const Case& c : cases) {
    std::string error;
    auto config = pf::Config::Parse(std::string("colorsync-version = ") + c.configured + "\n", &error);
    ASSERT_TRUE(config) << error;
    pf::SetDeploymentConfig(std::move(*config));
    EXPECT_EQ(color::ConfiguredColorSyncVersion(), c.version) << c.configured;
  }
  // An empty Config puts the default back for the tests that follow.
  pf::SetDeploymentConfig(pf::Config{});
}

TEST(QuartzFilterTest, AFilterThatCannotBeWrittenIsNotNamed) {
  // The file's place is taken by a folder, and the filter folder's by a file.
  test_support::ScratchFolder home;
  // A folder at the file's path here, and a file at the folder's path below, each make writing
  // fail, and no URL is returned.
  std::filesystem::create_directories(home.path() / "Library/Filters/Q1.qfilter");
  EXPECT_FALSE(CreateMyQuartzFilter(ColorBundle(), {"Q1", 0, 0, 0, 0}, home.path()));
  test_support::ScratchFolder other;
  other.Write("Library/Filters", "not a folder");
  EXPECT_FALSE(CreateMyQuartzFilter(ColorBundle(), {"Q1", 0, 0, 0, 0}, other.path()));
}

class QuartzFilterSyncTest : public ColorPaneTest {};

TEST_F(QuartzFilterSyncTest, AnAdjustmentThatIsOnNamesItsFilterAndValues) {
  ScratchHome home;
  // The queue name "Q1" becomes the filter's file name under the scratch HOME.
  ASSERT_EQ(StartOn("orvex-sample.ppd", "Q1"), 0);
  pane().adjustment = ColorAdjustment{1, -30, 10, -5, 0};
  auto& items = session().ticket().items;
  // A locked QuartzFilter item is present before Write, so the test shows Write replaces its value
  // with the new filter's URL and keeps it locked.
  items["com.apple.print.PrintSettings.QuartzFilter"] = pf::TicketItem{"file:///old.qfilter", true, "another"};
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.on").value, "1");
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.hue").value, "-30");
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.saturation").value, "10");
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.brightness").value, "-5");
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.tint").value, "0");
  const pf::TicketItem& filter = items.at("com.apple.print.PrintSettings.QuartzFilter");
  EXPECT_EQ(filter.value, color::FileURLText(home.path() / "Library/Filters/Q1.qfilter"));
  EXPECT_TRUE(filter.locked);
  EXPECT_EQ(Correction(home.path() / "Library/Filters/Q1.qfilter"), (pf::Array{-5, -5, -5, 0, -30, 10, 0}));
  // Read back, the adjustment is the ticket's.
  pane().adjustment = ColorAdjustment{};
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(pane().adjustment.on, 1);
  EXPECT_EQ(pane().adjustment.hue, -30);
}

TEST_F(QuartzFilterSyncTest, AdjustmentValuesAreKeptInTheirRangesWhenRead) {
  ScratchHome home;
  ASSERT_EQ(StartOn("orvex-sample.ppd", "Q1"), 0);
  ASSERT_EQ(Write(), 0);  // the ticket is now one the pane trusts
  struct Case {
    const char *hue, *saturation, *brightness;
    std::int16_t expectedHue, expectedSaturation, expectedBrightness;
  };
  // Hue is clamped to −180..180, and saturation and brightness to −50..50. For example, "-181"
  // becomes −180 and "51" becomes 50. Numbers past the int range, such as "99999999999", also end
  // at the limits.
  const Case cases[] = {{"99999", "-70000", "500", 180, -50, 50},
                        {"-181", "51", "-51", -180, 50, -50},
                        {"99999999999", "-99999999999", "40", 180, -50, 40},
                        {"180", "-50", "50", 180, -50, 50}};
  auto& items = session().ticket().items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hue);
    items["vantorel.print.PrintSettings.colorAdjust.on"].value = "1";
    items["vantorel.print.PrintSettings.colorAdjust.hue"].value = c.hue;
    items["vantorel.print.PrintSettings.colorAdjust.saturation"].value = c.saturation;
    items["vantorel.print.PrintSettings.colorAdjust.brightness"].value = c.brightness;
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(pane().adjustment.hue, c.expectedHue);
    EXPECT_EQ(pane().adjustment.saturation, c.expectedSaturation);
    EXPECT_EQ(pane().adjustment.brightness, c.expectedBrightness);
    // Writing back shows that the clamped hue, not the text that was read, lands in the ticket.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.hue").value, std::to_string(c.expectedHue));
  }
}

TEST_F(QuartzFilterSyncTest, AFilterThatCannotBeWrittenLeavesNoEarlierFilterNamed) {
  ScratchHome home;
  // A file named Library/Filters makes the filter unwritable. Write still succeeds and records the
  // hue, but drops the older QuartzFilter item instead of leaving it named.
  home.folder().Write("Library/Filters", "not a folder");
  ASSERT_EQ(StartOn("orvex-sample.ppd", "Q1"), 0);
  pane().adjustment = ColorAdjustment{1, 20, 0, 0, 0};
  auto& items = session().ticket().items;
  items["com.apple.print.PrintSettings.QuartzFilter"] = pf::TicketItem{"file:///old.qfilter", true, "another"};
  ASSERT_EQ(Write(), 0);
  EXPECT_FALSE(items.contains("com.apple.print.PrintSettings.QuartzFilter"));
  EXPECT_EQ(items.at("vantorel.print.PrintSettings.colorAdjust.hue").value, "20");
}

}  // namespace
}  // namespace colortest
