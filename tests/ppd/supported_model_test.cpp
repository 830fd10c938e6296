// The supported-model check against a bundle's "Model Name<n>" strings.
#include "framework/ppd_access.h"

#include <gtest/gtest.h>

#include "ppd_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

// The smallest Info.plist with a bundle identifier, enough for Bundle::Open here.
const char* const kInfoPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\"><dict>\n"
    "<key>CFBundleIdentifier</key><string>vantorel.print.pde.talvic.Color</string>\n"
    "</dict></plist>\n";

// Lays out a plugin folder under dir with the given Localizable.strings. An open failure is
// recorded and null is returned, so callers ASSERT on the result.
std::unique_ptr<pf::Bundle> BundleWithStrings(const test_support::ScratchFolder& dir, const std::string& strings) {
  std::filesystem::create_directories(dir.path() / "Color.plugin/Contents/Resources");
  dir.Write("Color.plugin/Contents/Info.plist", kInfoPlist);
  dir.Write("Color.plugin/Contents/Resources/Localizable.strings", strings);
  std::string error;
  auto bundle = pf::Bundle::Open(dir.path() / "Color.plugin", &error);
  EXPECT_TRUE(bundle) << error;
  return bundle;
}

// The numbers from up to to-1 get filler model names, and the number to gets model_at_end. For
// example, Entries(101, 105, X) writes keys 101 through 105 with X at 105.
std::string Entries(int from, int to, const std::string& model_at_end) {
  std::string text;
  for (int n = from; n < to; ++n) text += "\"Model Name" + std::to_string(n) + "\" = \"Talvic TC-" + std::to_string(n) + "\";\n";
  return text + "\"Model Name" + std::to_string(to) + "\" = \"" + model_at_end + "\";\n";
}

TEST(SupportedModel, BlockEndsAtItsFirstMissingEntry) {
  test_support::ScratchFolder complete_dir;
  auto complete = BundleWithStrings(complete_dir, Entries(101, 105, "Talvic TC-5070"));
  ASSERT_TRUE(complete);
  // The search starts at the given number: from 1 nothing is found because the entries start at
  // 101. Matching is case sensitive, and a null model or a null bundle gives false.
  EXPECT_TRUE(CheckPPDFileNameWithStartNo("Talvic TC-5070", complete.get(), 101));
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("Talvic TC-5070", complete.get(), 1));
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("talvic tc-5070", complete.get(), 101));
  EXPECT_FALSE(CheckPPDFileNameWithStartNo(nullptr, complete.get(), 101));
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("Talvic TC-5070", nullptr, 101));
  // FindModelNameBlock gives the starting number of the block that holds the model.
  EXPECT_EQ(FindModelNameBlock("Talvic TC-5070", complete.get()), 101);

  test_support::ScratchFolder dir;
  auto missing_103 = BundleWithStrings(
      dir, "\"Model Name101\" = \"A\";\n\"Model Name102\" = \"B\";\n\"Model Name104\" = \"C\";\n"
           "\"Model Name105\" = \"Talvic TC-5070\";\n");
  ASSERT_TRUE(missing_103);
  // The gap at 103 ends the block, so the model at 105 is never reached, and no block is found.
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("Talvic TC-5070", missing_103.get(), 101));
  EXPECT_EQ(FindModelNameBlock("Talvic TC-5070", missing_103.get()), std::nullopt);
}

TEST(SupportedModel, EntryEqualToItsKeyEndsTheBlock) {
  test_support::ScratchFolder dir;
  // Model Name1 maps to its own key, which counts as missing and ends the block before Model
  // Name2.
  auto bundle = BundleWithStrings(dir, "\"Model Name1\" = \"Model Name1\";\n\"Model Name2\" = \"Talvic TC-3050\";\n");
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("Talvic TC-3050", bundle.get(), 1));
}

TEST(SupportedModel, BlockHoldsFortyNames) {
  test_support::ScratchFolder dir40, dir41;
  auto forty = BundleWithStrings(dir40, Entries(701, 740, "TIVEN CP-3055"));
  auto forty_one = BundleWithStrings(dir41, Entries(701, 741, "TIVEN CP-3055"));
  ASSERT_TRUE(forty && forty_one);
  // Entries 701 to 740 are forty names, so a model at 740 is found; a model at 741 would be the
  // forty-first and is not.
  EXPECT_TRUE(CheckPPDFileNameWithStartNo("TIVEN CP-3055", forty.get(), 701));
  EXPECT_FALSE(CheckPPDFileNameWithStartNo("TIVEN CP-3055", forty_one.get(), 701));
}

TEST(SupportedModel, Block801OnlyWhenAsked) {
  test_support::ScratchFolder dir;
  auto bundle = BundleWithStrings(dir, "\"Model Name1\" = \"Talvic TC-5070\";\n\"Model Name801\" = \"Talvic TC-3050\";\n");
  ASSERT_TRUE(bundle);
  // The block starting at 801 is searched only when the third argument is true; block 1 is
  // searched without it.
  EXPECT_EQ(FindModelNameBlock("Talvic TC-5070", bundle.get()), 1);
  EXPECT_EQ(FindModelNameBlock("Talvic TC-3050", bundle.get()), std::nullopt);
  EXPECT_EQ(FindModelNameBlock("Talvic TC-3050", bundle.get(), true), 801);
}

}  // namespace
