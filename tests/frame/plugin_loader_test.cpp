// The plug-in loader: folder scans, factory lookup and bundles whose library will not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/frame_test_support.h"
#include "platform/core/property_list.h"
#include "platform/plugin/plugin_loader.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;
using pf::Array;
using pf::Dictionary;

// The plug-in type every test bundle registers under; the scan test also looks up the pane
// bundles' factories with it, so it must match the type they register.
constexpr char kType[] = "BDB091F4-E57F-11D3-B5CC-0050E4603277";

// Only well-formed UUID text may be passed, since the parse result is dereferenced unchecked.
pf::Uuid U(const char* text) { return *pf::Uuid::Parse(text); }

// A bundle in `folder` whose library is `library_bytes` and whose factory is `function`.
std::filesystem::path WriteTestBundle(const ScratchFolder& folder, const std::string& name, const char* factory,
                                      const std::string& function, const std::string* library_bytes) {
  // The one factory maps to function, and the type lists only that factory.
  const Dictionary info{
      {"CFBundleIdentifier", "vantorel.test." + name},
      {"CFBundleExecutable", name + ".so"},
      {"CFPlugInFactories", Dictionary{{factory, function}}},
      {"CFPlugInTypes", Dictionary{{kType, Array{factory}}}},
  };
  folder.Write(name + ".plugin/Contents/Info.plist", pf::SerializePropertyListXML(info));
  // With library_bytes null, the bundle has no library file at all.
  if (library_bytes) folder.Write(name + ".plugin/Contents/Linux/" + name + ".so", *library_bytes);
  return folder.path() / (name + ".plugin");
}

// Expects creation through factory to fail and returns the reason given.
std::string CreateError(const char* factory) {
  std::string error;
  EXPECT_EQ(pf::CFPlugInInstanceCreate(nullptr, U(factory), U(kType), &error), nullptr);
  return error;
}

TEST(PlugInLoader, ScanFindsEveryPaneBundleOfTheBuild) {
  std::vector<std::string> errors;
  const auto bundles = pf::ScanPlugInFolder(frame_test::PdeDir(), &errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // One bundle per row of AllPaneBuilds, and every factory they register must also be found by
  // type.
  EXPECT_EQ(bundles.size(), frame_test::AllPaneBuilds().size());
  const std::vector<pf::Uuid> factories = pf::CFPlugInFindFactoriesForPlugInType(U(kType));
  for (const pf::Bundle* bundle : bundles) {
    for (const pf::Uuid& factory : bundle->FactoriesForType(U(kType))) {
      EXPECT_NE(std::find(factories.begin(), factories.end(), factory), factories.end()) << bundle->identifier();
    }
  }

  // Loading a bundle twice gives the one already known.
  std::string error;
  EXPECT_EQ(pf::LoadPlugInBundle(frame_test::BundlePath("orvex", "Color"), &error),
            pf::BundleWithIdentifier("vantorel.print.pde.orvex.Color"));
}

TEST(PlugInLoader, ScanReportsBrokenBundlesAndLoadsTheRest) {
  ScratchFolder folder;
  // The good bundle has no library; scanning needs only its plist.
  WriteTestBundle(folder, "ScanGood", "3C1D9E0A-7F11-4C2B-9E55-2A6B3D4C5E61", "F", nullptr);
  folder.Write("ScanBroken.plugin/Contents/Info.plist", "not a property list");
  // NotABundle is skipped without an error, so only the broken plist is reported.
  folder.Write("NotABundle/readme", "");
  std::vector<std::string> errors;
  const auto bundles = pf::ScanPlugInFolder(folder.path(), &errors);
  ASSERT_EQ(bundles.size(), 1u);
  EXPECT_EQ(bundles.front()->identifier(), "vantorel.test.ScanGood");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("ScanBroken.plugin"), std::string::npos) << errors.front();

  errors.clear();
  // A missing folder yields no bundles and exactly one error.
  EXPECT_TRUE(pf::ScanPlugInFolder(folder.path() / "missing", &errors).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("cannot read plug-in folder"), std::string::npos);
}

TEST(PlugInLoader, LibrariesThatWillNotLoadGiveClearErrors) {
  ScratchFolder folder;
  const std::string garbage = "this is not a shared library";
  std::string error;
  // Loading the bundle succeeds in each case below; the library is not checked until an instance
  // is created, which is where each error appears.
  ASSERT_TRUE(pf::LoadPlugInBundle(
      WriteTestBundle(folder, "Garbage", "5E0C7B3A-1D2F-4A6B-8C9D-0E1F2A3B4C5D", "Factory", &garbage), &error));
  EXPECT_NE(CreateError("5E0C7B3A-1D2F-4A6B-8C9D-0E1F2A3B4C5D").find("vantorel.test.Garbage: cannot load"),
            std::string::npos);

  ASSERT_TRUE(pf::LoadPlugInBundle(
      WriteTestBundle(folder, "NoLibrary", "6F1D8C4B-2E30-4B7C-9DAE-1F203B4C5D6E", "Factory", nullptr), &error));
  // Without a library file, the error names the missing .so.
  EXPECT_NE(CreateError("6F1D8C4B-2E30-4B7C-9DAE-1F203B4C5D6E").find("NoLibrary.so is missing"), std::string::npos);

  // A real pane library that does not export the function the bundle names.
  const std::string color_library = [] {
    std::ifstream in(frame_test::BundlePath("orvex", "Color") / "Contents/Linux/Color.so", std::ios::binary);
    // Color.so is read whole so the WrongName bundle carries a real pane library.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_FALSE(color_library.empty());
  ASSERT_TRUE(pf::LoadPlugInBundle(
      WriteTestBundle(folder, "WrongName", "7A2E9D5C-3F41-4C8D-AEBF-203142536475", "NoSuchFactory", &color_library),
      &error));
  EXPECT_NE(CreateError("7A2E9D5C-3F41-4C8D-AEBF-203142536475").find("factory function NoSuchFactory not found"),
            std::string::npos);

  // A UUID that no bundle registers gets its own error.
  EXPECT_NE(CreateError("00000000-1111-2222-3333-444444444444").find("no plug-in bundle registers factory"),
            std::string::npos);
  // Unloads any libraries that the attempts above left with no instance.
  pf::UnloadUnusedPlugIns();
}

TEST(PlugInLoader, SecondFolderWithAKnownIdentifierIsRefused) {
  ScratchFolder one, two;
  std::string error;
  ASSERT_TRUE(pf::LoadPlugInBundle(
      WriteTestBundle(one, "Twin", "8B3FAE6D-4052-4D9E-BFC0-314253647586", "F", nullptr), &error));
  // A second folder with the same identifier gives null rather than a second bundle, and error
  // names where the first one came from.
  EXPECT_EQ(pf::LoadPlugInBundle(WriteTestBundle(two, "Twin", "8B3FAE6D-4052-4D9E-BFC0-314253647586", "F", nullptr),
                                 &error),
            nullptr);
  EXPECT_NE(error.find("identifier vantorel.test.Twin is already loaded from"), std::string::npos) << error;
}

}  // namespace
