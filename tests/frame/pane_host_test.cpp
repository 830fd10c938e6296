// PaneHost: which bundles a family loads, the lifecycle it drives and what it leaves out.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/pane_host.h"
#include "platform/plugin/plugin_loader.h"
#include "tests/support/frame_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

using vantorel::host::PaneHost;
using vantorel::host::PaneRecord;

// Keeps record order, so comparisons also check the order the panes were loaded in.
std::vector<std::string> PaneNames(const std::vector<PaneRecord>& records) {
  std::vector<std::string> names;
  for (const PaneRecord& record : records) names.push_back(record.pane);
  return names;
}

TEST(PaneHost, LoadsEveryPaneBuiltForTheFamily) {
  // Expected lists are in dialog order; talvic has four of orvex's seven panes.
  const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
      {"orvex", {"JobControl", "Color", "Watermarks", "BillingCode", "DocControl", "TandemPrint", "SecurePrint"}},
      {"talvic", {"JobControl", "Color", "Watermarks", "TandemPrint"}},
  };
  for (const auto& [family, expected] : families) {
    pf::PrintSession session;
    PaneHost host(session);
    std::string error;
    // An empty pane list loads every bundle of the family found in the folder.
    ASSERT_TRUE(host.Load(frame_test::PdeDir(), family, {}, &error)) << error;
    EXPECT_EQ(PaneNames(host.records()), expected) << family;
    for (const PaneRecord& record : host.records()) {
      EXPECT_EQ(record.prologue, 0) << record.pane;
      EXPECT_EQ(record.bundle_identifier, "vantorel.print.pde." + family + "." + record.pane);
      EXPECT_EQ(record.kind, record.bundle_identifier + "Kind");
      EXPECT_FALSE(record.title.empty());
    }
  }
}

// The host knows no pane by name: a bundle it has never heard of is offered, listed and loaded
// in the place its Info.plist gives, with the PPD options it claims.
TEST(PaneHost, LoadsAnyPaneBundleFoundInThePlaceItsBundleGives) {
  namespace fs = std::filesystem;
  test_support::ScratchFolder folder;
  const fs::path pde = folder.path() / "pde";
  // Symlinks to two real bundles sit beside a copy of Color renamed Sample.
  fs::create_directories(pde);
  for (const char* pane : {"JobControl", "Color"}) {
    fs::create_directory_symlink(frame_test::BundlePath("orvex", pane), pde / frame_test::BundlePath("orvex", pane).filename());
  }
  // Color's library under a new name, ahead of every other pane.
  const fs::path sample = pde / "vantorel.print.pde.orvex.Sample.plugin";
  fs::copy(frame_test::BundlePath("orvex", "Color"), sample, fs::copy_options::recursive);
  std::string plist = test_support::ReadFile(sample / "Contents/Info.plist");
  // The edits rename the identifier, change an integer from 2 to 0 so that Sample comes first, and
  // replace the ARC* claim with Sample*; each text must be present, since find returning npos
  // makes replace throw.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"orvex.Color<", "orvex.Sample<"},
                                 {"<integer>2</integer>", "<integer>0</integer>"},
                                 {"<string>ARC*</string>", "<string>Sample*</string>"}}) {
    plist.replace(plist.find(from), from.size(), to);
  }
  folder.Write("pde/vantorel.print.pde.orvex.Sample.plugin/Contents/Info.plist", plist);

  // Sample, from the edited plist, comes before the two linked bundles.
  EXPECT_EQ(vantorel::host::FoundPaneNames(pde), (std::vector<std::string>{"Sample", "JobControl", "Color"}));
  pf::PrintSession session;
  PaneHost host(session);
  std::string error;
  ASSERT_TRUE(host.Load(pde, "orvex", {}, &error)) << error;
  EXPECT_EQ(PaneNames(host.records()), (std::vector<std::string>{"Sample", "JobControl", "Color"}));
  // Sample keeps Color's other claims after its own Sample*, and JobControl claims only Option8.
  EXPECT_EQ(host.records()[0].claimed_options, (std::vector<std::string>{"Sample*", "ARColorSync", "ARSaveToner", "Option8"}));
  EXPECT_EQ(host.records()[1].claimed_options, (std::vector<std::string>{"Option8"}));
  // A trailing * matches by prefix: SampleMode matches Sample*, while ARCMode no longer matches
  // anything Sample claims.
  EXPECT_TRUE(vantorel::host::ClaimsOption(host.records()[0].claimed_options, "SampleMode"));
  EXPECT_FALSE(vantorel::host::ClaimsOption(host.records()[0].claimed_options, "ARCMode"));
}

TEST(PaneHost, FindsEveryDeclaredPaneInDialogOrder) {
  std::vector<std::string> declared;
  for (const auto& build : frame_test::AllPaneBuilds()) {
    // Pane names from the table, each kept once at its first appearance, give the dialog order.
    if (std::find(declared.begin(), declared.end(), build.pane) == declared.end()) declared.push_back(build.pane);
  }
  EXPECT_EQ(vantorel::host::FoundPaneNames(frame_test::PdeDir()), declared);
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(vantorel::host::FoundPaneNames("/nonexistent").empty());
}

TEST(PaneHost, NamedPanesLoadInTheGivenOrder) {
  pf::PrintSession session;
  PaneHost host(session);
  std::string error;
  // Named panes load in the order given, not in dialog order.
  ASSERT_TRUE(host.Load(frame_test::PdeDir(), "orvex", {"SecurePrint", "Color"}, &error)) << error;
  EXPECT_EQ(PaneNames(host.records()), (std::vector<std::string>{"SecurePrint", "Color"}));
  EXPECT_EQ(host.records()[0].title, "IP Printing Settings");
}

TEST(PaneHost, RefusesUnknownNamesAndMissingBundles) {
  struct Case {
    std::string family;
    std::vector<std::string> panes;
    std::filesystem::path folder;
    const char* reason;
  };
  test_support::ScratchFolder empty;
  const std::vector<Case> cases = {
      {"lumex", {}, frame_test::PdeDir(), "unknown family \"lumex\" (known: orvex, talvic)"},
      {"orvex", {"Colour"}, frame_test::PdeDir(), "unknown pane \"Colour\""},
      {"talvic", {"BillingCode"}, frame_test::PdeDir(), "no bundle vantorel.print.pde.talvic.BillingCode in "},
      {"orvex", {}, empty.path(), "no pane bundles of family orvex in "},
  };
  for (const Case& c : cases) {
    pf::PrintSession session;
    PaneHost host(session);
    std::string error;
    // Each case fails with a message containing its reason and leaves no panes behind; talvic has
    // no BillingCode bundle, and an empty folder holds no bundles of the family.
    EXPECT_FALSE(host.Load(c.folder, c.family, c.panes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(host.panes().empty());
  }
}

TEST(PaneHost, BrokenBundleStopsTheLoad) {
  test_support::ScratchFolder folder;
  // An unfinished plist makes the whole load fail, with the error naming the bundle folder and the
  // plist path.
  folder.Write("vantorel.print.pde.orvex.Watermarks.plugin/Contents/Info.plist", "<plist><dict>");
  pf::PrintSession session;
  PaneHost host(session);
  std::string error;
  EXPECT_FALSE(host.Load(folder.path(), "orvex", {}, &error));
  EXPECT_NE(error.find("vantorel.print.pde.orvex.Watermarks.plugin: Contents/Info.plist: "), std::string::npos)
      << error;
}

TEST(PaneHost, KeepsOnlyPanesThatInitializeAndUnloadsEverythingAtTheEnd) {
  pf::PrintSession session;
  std::vector<std::string> libraries;
  {
    // The host lives in this block so its destructor runs before the dlopen checks below.
    PaneHost host(session);
    std::string error;
    ASSERT_TRUE(host.Load(frame_test::PdeDir(), "orvex", {}, &error)) << error;
    for (const PaneRecord& record : host.records()) {
      // Paths are collected while the host still has its bundles registered.
      libraries.push_back(pf::BundleWithIdentifier(record.bundle_identifier)->ExecutablePath().string());
    }
    // Initialize returns one status per record; only panes whose status is 0 stay in panes(), in
    // record order.
    const auto statuses = host.Initialize(nullptr);
    ASSERT_EQ(statuses.size(), host.records().size());
    std::vector<std::string> kept;
    for (const auto& status : statuses) {
      if (status.status == 0) kept.push_back(status.pane);
    }
    std::vector<std::string> active;
    for (const auto& pane : host.panes()) active.push_back(pane->name());
    EXPECT_EQ(active, kept);
    // Every record keeps its Initialize result, including panes that were dropped.
    for (const PaneRecord& record : host.records()) EXPECT_TRUE(record.initialize.has_value()) << record.pane;

    for (const auto& result : host.Sync(2)) EXPECT_EQ(result.status, 0) << result.pane;
    // Opening a pane that is not loaded gives no value.
    EXPECT_EQ(host.Open("NoSuchPane"), std::nullopt);
  }
  for (const std::string& library : libraries) {
    // After the host is destroyed, no pane library may remain mapped.
    EXPECT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << library << " is still mapped";
  }
}

}  // namespace
