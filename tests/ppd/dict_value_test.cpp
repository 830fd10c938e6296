// Writing ASCII values, and long values as numbered pieces, into the PPD dictionary.
#include <gtest/gtest.h>

#include "framework/settings.h"

namespace {

using pf::PPDDictionary;

// A null dictionary and a null or empty key are ignored. A non-ASCII value leaves the old entry as
// it was, while an empty or null value removes the key.
TEST(DictAsciiValue, StoresReplacesAndRemoves) {
  PPDDictionary dict;
  MyCFDictSetAsciiCStrValue(&dict, "vantorel.print.PrintSettings.filing", "2");
  EXPECT_EQ(dict.at("vantorel.print.PrintSettings.filing"), "2");
  MyCFDictSetAsciiCStrValue(&dict, std::string("vantorel.print.PrintSettings.filing"), "3");
  EXPECT_EQ(dict.at("vantorel.print.PrintSettings.filing"), "3");

  // Nothing to store into, or nothing to store under.
  MyCFDictSetAsciiCStrValue(nullptr, "k", "v");
  MyCFDictSetAsciiCStrValue(&dict, nullptr, "v");
  MyCFDictSetAsciiCStrValue(&dict, "", "v");
  // A value that is not ASCII is a failed conversion: the old value stays.
  MyCFDictSetAsciiCStrValue(&dict, "vantorel.print.PrintSettings.filing", "caf\xC3\xA9");
  EXPECT_EQ(dict, (PPDDictionary{{"vantorel.print.PrintSettings.filing", "3"}}));

  MyCFDictSetAsciiCStrValue(&dict, "vantorel.print.PrintSettings.filing", "");
  EXPECT_TRUE(dict.empty());
  dict["k"] = "v";
  MyCFDictSetAsciiCStrValue(&dict, "k", nullptr);
  EXPECT_TRUE(dict.empty());
}

// Builds base1, base2 and so on holding the values in order, the layout the numbered writer
// produces.
PPDDictionary Pieces(const std::string& base, const std::vector<std::string>& values) {
  PPDDictionary dict;
  for (std::size_t i = 0; i < values.size(); ++i) dict[base + std::to_string(i + 1)] = values[i];
  return dict;
}

TEST(DictNumberedValue, PieceBoundaries) {
  const std::string base = "vantorel.print.PrintSettings.loginName1";
  const std::string a254(254, 'a');
  struct Case {
    std::size_t length;
    std::vector<std::string> pieces;
  };
  // Each piece holds at most 254 characters, so 255 characters need two pieces and 509 need three.
  for (const Case& c : {Case{1, {"a"}}, Case{254, {a254}}, Case{255, {a254, "a"}}, Case{508, {a254, a254}},
                        Case{509, {a254, a254, "a"}}}) {
    SCOPED_TRACE(c.length);
    // Old pieces 1 to 4: the write removes K1 to K(n+1) and keeps what lies beyond.
    PPDDictionary dict = Pieces(base, {"x", "x", "x", "x"});
    MyMultiCFDictSetAsciiCStrValue(&dict, base.c_str(), std::string(c.length, 'a').c_str());
    PPDDictionary expected = Pieces(base, c.pieces);
    // For example, 255 characters make two pieces and the write clears K1 to K3, so only the old
    // fourth piece stays. With 509 characters, all four old pieces are cleared.
    for (std::size_t k = c.pieces.size() + 2; k <= 4; ++k) expected[base + std::to_string(k)] = "x";
    EXPECT_EQ(dict, expected);
    EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, base.c_str()), std::string(c.length, 'a'));
  }
}

TEST(DictNumberedValue, EmptyValueRemovesOnlyTheFirstPiece) {
  PPDDictionary dict = Pieces("K", {"1", "2", "3"});
  // Only K1 is removed, yet the reader, which starts at K1, then finds nothing; the old K2 and K3
  // stay in the dictionary.
  MyMultiCFDictSetAsciiCStrValue(&dict, "K", "");
  EXPECT_EQ(dict, (PPDDictionary{{"K2", "2"}, {"K3", "3"}}));
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "K"), std::nullopt);
  MyMultiCFDictSetAsciiCStrValue(&dict, "K", nullptr);
  EXPECT_EQ(dict.size(), 2u);
}

TEST(DictNumberedValue, BaseKeyLimitsAndMissingArguments) {
  PPDDictionary dict;
  // 98 characters is the longest base accepted. A base of 99 is ignored, just like an empty or
  // null base or a null dictionary.
  MyMultiCFDictSetAsciiCStrValue(&dict, std::string(99, 'k').c_str(), "value");
  MyMultiCFDictSetAsciiCStrValue(&dict, "", "value");
  MyMultiCFDictSetAsciiCStrValue(&dict, nullptr, "value");
  MyMultiCFDictSetAsciiCStrValue(nullptr, "K", "value");
  EXPECT_TRUE(dict.empty());
  MyMultiCFDictSetAsciiCStrValue(&dict, std::string(98, 'k').c_str(), "value");
  EXPECT_EQ(dict, (PPDDictionary{{std::string(98, 'k') + "1", "value"}}));
}

TEST(DictNumberedValue, NonAsciiValueStoresNoPiece) {
  PPDDictionary dict = Pieces("K", {"old1", "old2"});
  std::string value(300, 'a');
  value[260] = '\xE9';
  // The bad byte sits at index 260, in the second piece. The old pieces are still removed and no
  // new piece is written, so the dictionary ends up empty.
  MyMultiCFDictSetAsciiCStrValue(&dict, "K", value.c_str());
  EXPECT_TRUE(dict.empty());
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "K"), std::nullopt);
}

TEST(DictNumberedValue, ReaderStopsAtTheFirstGapAndAtItsLimit) {
  // K3 is missing, so reading stops after K2 and ignores K4 and K10. The third argument caps how
  // many pieces are read, and a cap of 0 reads nothing.
  PPDDictionary dict = {{"K1", "ab"}, {"K2", "cd"}, {"K4", "stale"}, {"K10", "x"}};
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "K"), "abcd");
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "K", 1), "ab");
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "K", 0), std::nullopt);
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(&dict, "L"), std::nullopt);
  EXPECT_EQ(MyMultiCFDictGetAsciiCStrValue(nullptr, "K"), std::nullopt);
}

}  // namespace
