// Bundles: Info.plist, the strings table, resources and the factory tables.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/frame_test_support.h"
#include "platform/bundle/bundle.h"
#include "platform/core/property_list.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;
using pf::Array;
using pf::Bundle;
using pf::Dictionary;
using pf::Uuid;

// A type UUID and a factory UUID; GoodInfo writes the factory key in lower case, so the lookups
// below test that UUID text case does not matter.
constexpr char kType[] = "BDB091F4-E57F-11D3-B5CC-0050E4603277";
constexpr char kFactory[] = "0B5DDC52-5A43-4F53-8F5D-0B4D77E7B7B1";

// A valid Info.plist: an identifier, an executable file name, one factory mapped to its function
// name, and one type listing that factory; each malformed case changes one entry of it.
Dictionary GoodInfo() {
  return Dictionary{
      {"CFBundleIdentifier", "vantorel.test.Sample"},
      {"CFBundleExecutable", "Sample.so"},
      {"CFPlugInFactories", Dictionary{{"0b5ddc52-5a43-4f53-8f5d-0b4d77e7b7b1", "SampleFactory"}}},
      {"CFPlugInTypes", Dictionary{{kType, Array{kFactory}}}},
  };
}

class BundleTest : public ::testing::Test {
 protected:
  // Writes Info.plist, and Localizable.strings when given, into Sample.plugin and returns its
  // path; a second call overwrites the same files.
  std::filesystem::path MakeBundle(const Dictionary& info, const std::string* strings = nullptr) {
    folder_.Write("Sample.plugin/Contents/Info.plist", pf::SerializePropertyListXML(info));
    if (strings) folder_.Write("Sample.plugin/Contents/Resources/Localizable.strings", *strings);
    return folder_.path() / "Sample.plugin";
  }
  // Opening must fail; the returned text is the reason Open gave.
  std::string OpenError(const std::filesystem::path& path) {
    std::string error;
    EXPECT_EQ(Bundle::Open(path, &error), nullptr);
    return error;
  }
  ScratchFolder folder_;
};

TEST_F(BundleTest, ReadsIdentityStringsAndFactoryTables) {
  // The second entry maps to an empty string, which still counts as present.
  const std::string strings = "\"Color\" = \"Couleur\";\n\"Model Name2\" = \"\";\n";
  const auto path = MakeBundle(GoodInfo(), &strings);
  folder_.Write("Sample.plugin/Contents/Resources/listfiles2.xml", "<x/>");
  std::string error;
  const auto bundle = Bundle::Open(path, &error);
  ASSERT_TRUE(bundle) << error;

  EXPECT_EQ(bundle->identifier(), "vantorel.test.Sample");
  // The executable path joins Contents/Linux with the CFBundleExecutable name.
  EXPECT_EQ(bundle->ExecutablePath(), path / "Contents/Linux/Sample.so");
  EXPECT_EQ(bundle->Localized("Color"), "Couleur");
  EXPECT_EQ(bundle->Localized("Watermarks"), "Watermarks");  // the key is the fallback
  EXPECT_EQ(bundle->LocalizedIfPresent("Model Name2"), "");   // an empty entry is an entry
  EXPECT_EQ(bundle->LocalizedIfPresent("Model Name3"), std::nullopt);
  EXPECT_EQ(bundle->ResourcePath("listfiles2", "xml"), path / "Contents/Resources/listfiles2.xml");
  EXPECT_EQ(bundle->ResourcePath("missing", "xml"), std::nullopt);
  // A name that climbs out of Resources is refused, even though the file it names exists.
  EXPECT_EQ(bundle->ResourcePath("../Info", "plist"), std::nullopt);

  // UUIDs compare by value, whatever the case of their text.
  EXPECT_EQ(bundle->FactoryFunctionName(*Uuid::Parse(kFactory)), "SampleFactory");
  // A type UUID is not a factory key, and a factory UUID lists no factories as a type.
  EXPECT_EQ(bundle->FactoryFunctionName(*Uuid::Parse(kType)), std::nullopt);
  EXPECT_EQ(bundle->FactoriesForType(*Uuid::Parse(kType)), std::vector<Uuid>{*Uuid::Parse(kFactory)});
  EXPECT_TRUE(bundle->FactoriesForType(*Uuid::Parse(kFactory)).empty());
}

TEST_F(BundleTest, BundleWithoutStringsTableFallsBackToKeys) {
  std::string error;
  const auto bundle = Bundle::Open(MakeBundle(GoodInfo()), &error);
  ASSERT_TRUE(bundle) << error;
  // With no Localizable.strings every lookup returns its key.
  EXPECT_EQ(bundle->Localized("Tandem Print"), "Tandem Print");
}

TEST_F(BundleTest, MalformedBundlesGiveOneClearReason) {
  struct Case {
    const char* label;
    std::function<void(Dictionary&)> change;
    const char* reason;
  };
  // A value of the wrong kind gets the same reason as a missing one, as the two identifier cases
  // show.
  const std::vector<Case> cases = {
      {"no identifier", [](Dictionary& d) { d.erase("CFBundleIdentifier"); }, "has no CFBundleIdentifier"},
      {"identifier not text", [](Dictionary& d) { d["CFBundleIdentifier"] = 3; }, "has no CFBundleIdentifier"},
      {"executable leaves the bundle", [](Dictionary& d) { d["CFBundleExecutable"] = "../../evil.so"; },
       "CFBundleExecutable is not a file name inside the bundle"},
      {"factory key not a UUID", [](Dictionary& d) { d["CFPlugInFactories"] = Dictionary{{"nope", "F"}}; },
       "CFPlugInFactories: \"nope\" is not a UUID"},
      {"factory without function",
       [](Dictionary& d) { d["CFPlugInFactories"] = Dictionary{{kFactory, 1}}; }, "has no function name"},
      {"types not a dictionary", [](Dictionary& d) { d["CFPlugInTypes"] = Array{}; },
       "CFPlugInTypes is not a dictionary"},
      {"type lists a non-UUID",
       [](Dictionary& d) { d["CFPlugInTypes"] = Dictionary{{kType, Array{"x"}}}; },
       "lists a factory that is not a UUID"},
  };
  for (const Case& c : cases) {
    Dictionary info = GoodInfo();
    c.change(info);
    // MakeBundle overwrites the same folder each round, so every case starts from GoodInfo with
    // only its own change.
    const std::string error = OpenError(MakeBundle(info));
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    // Every reason also names the bundle's folder, so the failing bundle can be found.
    EXPECT_NE(error.find("Sample.plugin"), std::string::npos) << c.label << ": " << error;
  }
}

TEST_F(BundleTest, UnreadableFilesAreReported) {
  // A path with no folder at all.
  EXPECT_NE(OpenError(folder_.path() / "Missing.plugin").find("no such folder"), std::string::npos);

  // A folder with contents but no Info.plist.
  folder_.Write("Empty.plugin/Contents/Resources/x", "");
  EXPECT_NE(OpenError(folder_.path() / "Empty.plugin").find("Contents/Info.plist is missing"), std::string::npos);

  // An unfinished plist: the error names the file, then gives the parser's reason.
  folder_.Write("Sample.plugin/Contents/Info.plist", "<plist><dict><key>a</key>");
  EXPECT_NE(OpenError(folder_.path() / "Sample.plugin").find("Contents/Info.plist: "), std::string::npos);

  // A well-formed plist whose root is an array.
  folder_.Write("Sample.plugin/Contents/Info.plist", pf::SerializePropertyListXML(pf::Value(Array{})));
  EXPECT_NE(OpenError(folder_.path() / "Sample.plugin").find("is not a dictionary"), std::string::npos);

  const std::string broken = "\"Color\" = \"Farbe\"\n\"Size\" = \"Größe\";";
  const std::string error = OpenError(MakeBundle(GoodInfo(), &broken));
  EXPECT_NE(error.find("Localizable.strings: line 2: expected ';' after the entry for \"Color\""),
            std::string::npos)
      << error;
}

TEST(BundleRegistry, FirstBundleOfAnIdentifierStays) {
  ScratchFolder folder;
  Dictionary info = GoodInfo();
  info["CFBundleIdentifier"] = "vantorel.test.Registry";
  folder.Write("One.plugin/Contents/Info.plist", pf::SerializePropertyListXML(info));
  // Two bundles in different folders with the same identifier.
  folder.Write("Two.plugin/Contents/Info.plist", pf::SerializePropertyListXML(info));
  std::string error;
  auto one = Bundle::Open(folder.path() / "One.plugin", &error);
  auto two = Bundle::Open(folder.path() / "Two.plugin", &error);
  ASSERT_TRUE(one && two);
  const Bundle* first = one.get();

  // Opening a bundle does not register it.
  EXPECT_EQ(pf::BundleWithIdentifier("vantorel.test.Registry"), nullptr);
  pf::RegisterBundle(std::move(one));
  pf::RegisterBundle(std::move(two));
  // The second registration does not replace the first: the lookup still returns One.plugin's
  // bundle.
  EXPECT_EQ(pf::BundleWithIdentifier("vantorel.test.Registry"), first);
}

}  // namespace
