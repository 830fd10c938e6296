// Turning PPD options into UI lists: entries, marked index, conflict states, text encodings,
// running counts, failures, and the PPD's marks left as they were.
#include "framework/ppd_access.h"

#include <gtest/gtest.h>

#include "ppd_test_support.h"
#include "tests/support/scratch_folder.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using ppdtest::CaptureMarks;
using ppdtest::MinimalPPD;
using ppdtest::OpenMarked;

// One PPD for the list cases. It has a three-choice option whose default is the middle choice, two
// Boolean options constrained against each other in both directions, an option whose default names
// none of its choices, and an option with no choices at all.
const char* const kOptionsBody =
    "*OpenUI *ARCPPriority/Print Priority: PickOne\n"
    "*DefaultARCPPriority: Normal\n"
    "*ARCPPriority Speed/Speed: \"\"\n"
    "*ARCPPriority Normal/Normal: \"\"\n"
    "*ARCPPriority Quality/High Quality: \"\"\n"
    "*CloseUI: *ARCPPriority\n"
    "*OpenUI *ARColorSync/ColorSync: Boolean\n"
    "*DefaultARColorSync: False\n"
    "*ARColorSync False/Off: \"\"\n"
    "*ARColorSync True/On: \"\"\n"
    "*CloseUI: *ARColorSync\n"
    "*OpenUI *ARSaveToner/Toner Save: Boolean\n"
    "*DefaultARSaveToner: False\n"
    "*ARSaveToner False/Off: \"\"\n"
    "*ARSaveToner True/On: \"\"\n"
    "*CloseUI: *ARSaveToner\n"
    "*UIConstraints: *ARColorSync True *ARSaveToner True\n"
    "*UIConstraints: *ARSaveToner True *ARColorSync True\n"
    "*OpenUI *ARwmFont/Font: PickOne\n"
    "*DefaultARwmFont: Unknown\n"
    "*ARwmFont Helvetica/Helvetica: \"\"\n"
    "*ARwmFont Times/Times: \"\"\n"
    "*CloseUI: *ARwmFont\n"
    "*OpenUI *AREmpty/Nothing: PickOne\n"
    "*DefaultAREmpty: None\n"
    "*CloseUI: *AREmpty\n";

class UIListTest : public ::testing::Test {
 protected:
  // Each test gets a freshly written file and a record with its defaults marked. ppd_ is null when
  // parsing fails, so the tests ASSERT on it first.
  void SetUp() override { ppd_ = OpenMarked(dir_.Write("options.ppd", MinimalPPD("ISOLatin1", kOptionsBody))); }
  test_support::ScratchFolder dir_;
  pf::PPDFilePtr ppd_;
};

TEST_F(UIListTest, ThreeChoicesWithTheSecondMarked) {
  ASSERT_TRUE(ppd_);
  const auto marks = CaptureMarks(ppd_.get());
  UIList list;
  std::int16_t count = 0, marked = -1;
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARCPPriority", &list, &count, &marked), 0);
  // Each entry holds, in order, the option keyword, the option text, the choice keyword, the
  // choice text and the conflict state. The texts are taken from after the slash in the PPD lines.
  const UIList expected = {
      {"ARCPPriority", "Print Priority", "Speed", "Speed", "ConflictFalse"},
      {"ARCPPriority", "Print Priority", "Normal", "Normal", "ConflictFalse"},
      {"ARCPPriority", "Print Priority", "Quality", "High Quality", "ConflictFalse"},
  };
  EXPECT_EQ(list, expected);
  EXPECT_EQ(count, 3);
  // marked is the index of the default, Normal, within the list.
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(CaptureMarks(ppd_.get()), marks);
}

TEST_F(UIListTest, ConflictStateFollowsTheOtherMarks) {
  ASSERT_TRUE(ppd_);
  UIList list;
  std::int16_t count = 0, marked = -1;
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARSaveToner", &list, &count, &marked), 0);
  // With ColorSync off, neither toner save choice conflicts.
  EXPECT_EQ(list[0][kUIConflict], kConflictFalse);
  EXPECT_EQ(list[1][kUIConflict], kConflictFalse);

  // ColorSync on: toner save on would conflict; the marked "off" shows the option's flag.
  ppdMarkOption(ppd_.get(), "ARColorSync", "True");
  const auto marks = CaptureMarks(ppd_.get());
  list.clear();
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARSaveToner", &list, &count, &marked), 0);
  EXPECT_EQ(list[0][kUIConflict], kConflictFalse);
  // Only True, the choice that would break the constraint, is flagged. The marked False shows the
  // option's conflicted flag, which is clear here.
  EXPECT_EQ(list[1][kUIConflict], kConflictTrue);
  EXPECT_EQ(CaptureMarks(ppd_.get()), marks);

  // Both on: each marked choice shows its option's current conflict flag.
  ppdMarkOption(ppd_.get(), "ARSaveToner", "True");
  list.clear();
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARColorSync", &list, &count, &marked), 0);
  EXPECT_EQ(list[0][kUIConflict], kConflictFalse);
  // With both options on True, the marked entry takes ARColorSync's conflicted flag, which is now
  // set.
  EXPECT_EQ(list[1][kUIConflict], kConflictTrue);
  EXPECT_EQ(marked, 1);
}

TEST_F(UIListTest, CountRunsOnAndUnmarkedOptionKeepsMarkedIndex) {
  ASSERT_TRUE(ppd_);
  const auto marks = CaptureMarks(ppd_.get());
  UIList list;
  std::int16_t count = 0, marked = -1;
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARCPPriority", &list, &count, &marked), 0);
  // ARwmFont's default names no choice: nothing is marked, and nothing may stay marked.
  ASSERT_EQ(ppdFindMarkedChoice(ppd_.get(), "ARwmFont"), nullptr);
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARwmFont", &list, &count, &marked), 0);
  // The list and count carry over between calls: 3 ARCPPriority entries plus 2 ARwmFont entries
  // make 5, with Helvetica at index 3.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(marked, 1);  // still ARCPPriority's
  EXPECT_EQ(list[3][kUIChoiceKeyword], "Helvetica");
  EXPECT_EQ(ppdFindMarkedChoice(ppd_.get(), "ARwmFont"), nullptr);
  EXPECT_EQ(CaptureMarks(ppd_.get()), marks);
}

TEST_F(UIListTest, FailuresLeaveListAndCountsUntouched) {
  ASSERT_TRUE(ppd_);
  // Pre-filled outputs show whether a failing call writes anything.
  UIList list = {{"a", "b", "c", "d", "ConflictFalse"}};
  const UIList before = list;
  std::int16_t count = 4, marked = 2;
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARNoSuchOption", &list, &count, &marked), kNoSuchPPDOption);
  // An option with no choices fails in the same way as an unknown option.
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "AREmpty", &list, &count, &marked), kNoSuchPPDOption);
  EXPECT_EQ(GetUIListFromPPDByCUPS(nullptr, "ARCPPriority", &list, &count, &marked), kNoSuchPPDOption);
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), nullptr, &list, &count, &marked), kNoSuchPPDOption);
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARCPPriority", nullptr, &count, &marked), kNoSuchPPDOption);
  // A count that would pass 32767.
  std::int16_t full = 32766;
  // 32766 plus three choices would pass 32767, the int16_t maximum, so the call fails and appends
  // nothing.
  EXPECT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARCPPriority", &list, &full, &marked), kNoSuchPPDOption);
  EXPECT_EQ(full, 32766);
  EXPECT_EQ(list, before);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(marked, 2);
}

TEST_F(UIListTest, LookupsInTheList) {
  ASSERT_TRUE(ppd_);
  UIList list;
  // An empty list has no option text and no matching pair.
  EXPECT_EQ(GetLocalizedOptionStringFromPPD(list), nullptr);
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "ARCPPriority", "Speed"), -1);
  std::int16_t count = 0, marked = 0;
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARCPPriority", &list, &count, &marked), 0);
  ASSERT_EQ(GetUIListFromPPDByCUPS(ppd_.get(), "ARColorSync", &list, &count, &marked), 0);
  // A duplicate pair appended at index 5 (after 3 priority and 2 ColorSync entries) shows that
  // lookups return the first match and that the option text comes from the first entry.
  list.push_back({"ARCPPriority", "Print Priority", "Speed", "Again", "ConflictFalse"});
  ASSERT_NE(GetLocalizedOptionStringFromPPD(list), nullptr);
  EXPECT_EQ(*GetLocalizedOptionStringFromPPD(list), "Print Priority");

  struct Case {
    const char* option;
    const char* choice;
    int index;
  };
  // ARColorSync True is at index 4, after the three priority entries and False at 3. Matching is
  // exact and case sensitive, and the option and the choice must come from the same entry.
  for (const Case& c : {Case{"ARCPPriority", "Speed", 0}, Case{"ARCPPriority", "Quality", 2},
                        Case{"ARColorSync", "True", 4}, Case{"ARCPPriority", "speed", -1},
                        Case{"arcppriority", "Speed", -1}, Case{"ARColorSync", "Speed", -1},
                        Case{"", "", -1}}) {
    EXPECT_EQ(FindPPDKeyPairsMatch(list, c.option, c.choice), c.index) << c.option << " " << c.choice;
  }
}

TEST_F(UIListTest, OptionPresence) {
  ASSERT_TRUE(ppd_);
  EXPECT_TRUE(MyCheckPPDKeyByCUPS(ppd_.get(), "ARSaveToner"));
  // Presence only needs the option to exist, so AREmpty counts even though listing it fails.
  EXPECT_TRUE(MyCheckPPDKeyByCUPS(ppd_.get(), "AREmpty"));
  EXPECT_FALSE(MyCheckPPDKeyByCUPS(ppd_.get(), "ARCOProfile"));
  EXPECT_FALSE(MyCheckPPDKeyByCUPS(ppd_.get(), nullptr));
  EXPECT_FALSE(MyCheckPPDKeyByCUPS(nullptr, "ARSaveToner"));
}

// Marking one option can unmark others in libcups (PageSize and PageRegion, InputSlot and
// ManualFeed); listing must still give every mark back.
TEST(UIListMarks, CoupledOptionsKeepTheirMarks) {
  test_support::ScratchFolder dir;
  // ImageableArea and PaperDimension entries give the two page sizes, which CaptureMarks also
  // records.
  const std::string body =
      "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*PageSize Letter: \"\"\n"
      "*CloseUI: *PageSize\n"
      "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n*PageRegion A4: \"\"\n*PageRegion Letter: \"\"\n"
      "*CloseUI: *PageRegion\n"
      "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n*ImageableArea Letter: \"0 0 612 792\"\n"
      "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n*PaperDimension Letter: \"612 792\"\n"
      "*OpenUI *InputSlot: PickOne\n*DefaultInputSlot: Auto\n*InputSlot Auto: \"\"\n*InputSlot Tray2: \"\"\n"
      "*CloseUI: *InputSlot\n"
      "*OpenUI *ManualFeed: Boolean\n*DefaultManualFeed: False\n*ManualFeed False: \"\"\n*ManualFeed True: \"\"\n"
      "*CloseUI: *ManualFeed\n";
  auto ppd = OpenMarked(dir.Write("coupled.ppd", MinimalPPD("ISOLatin1", body)));
  ASSERT_TRUE(ppd);
  ppdMarkOption(ppd.get(), "PageRegion", "Letter");  // unmarks PageSize
  const auto marks = CaptureMarks(ppd.get());
  for (const char* option : {"PageSize", "PageRegion", "InputSlot", "ManualFeed"}) {
    UIList list;
    std::int16_t count = 0, marked = -1;
    ASSERT_EQ(GetUIListFromPPDByCUPS(ppd.get(), option, &list, &count, &marked), 0) << option;
    EXPECT_EQ(count, 2) << option;
    // The snapshot is taken after the coupled re-mark. Listing an option must not re-mark it,
    // because that would unmark its partner and change the snapshot.
    EXPECT_EQ(CaptureMarks(ppd.get()), marks) << option;
  }
}

// Option and choice texts are read in the PPD's LanguageEncoding (exact spelling).
TEST(UIListEncoding, TextsFollowTheLanguageEncoding) {
  struct Case {
    const char* language_encoding;  // "" for none
    std::string text_bytes;
    std::string expected;  // UTF-8; "" when it cannot be read
  };
  // Each case gives a LanguageEncoding value, the raw bytes used for both the option text and the
  // choice text, and the UTF-8 the list must hold.
  const Case cases[] = {
      {"ISOLatin1", "Caf\xE9", "Caf\xC3\xA9"},
      {"WindowsANSI", "\x80 5", "\xE2\x82\xAC 5"},
      {"JIS83-RKSJ", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"UTF8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"utf-8", "Caf\xC3\xA9", "Caf\xE2\x88\x9A\xC2\xA9"},  // read as Mac Roman
      {"", "Caf\x8E", "Caf\xC3\xA9"},                          // Mac Roman
      {"MacStandard", "Caf\x8E", "Caf\xC3\xA9"},
      {"isolatin1", "Caf\x8E", "Caf\xC3\xA9"},  // not the exact name: Mac Roman
      {"UTF8", "Caf\xFF", ""},
      {"ISOLatin2", "Plain text", "Plain text"},
  };
  test_support::ScratchFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LanguageEncoding ") + c.language_encoding);
    // The same bytes serve as the option translation and as choice A's translation, so both text
    // columns are checked against one expectation.
    const std::string body = "*OpenUI *ARwmText/" + c.text_bytes + ": PickOne\n*DefaultARwmText: A\n*ARwmText A/" +
                             c.text_bytes + ": \"\"\n*CloseUI: *ARwmText\n";
    // Every case overwrites enc.ppd, and each open reads the file just written.
    auto ppd = OpenMarked(dir.Write("enc.ppd", MinimalPPD(c.language_encoding, body)));
    ASSERT_TRUE(ppd);
    UIList list;
    std::int16_t count = 0, marked = -1;
    ASSERT_EQ(GetUIListFromPPDByCUPS(ppd.get(), "ARwmText", &list, &count, &marked), 0);
    EXPECT_EQ(list[0][kUIOptionText], c.expected);
    EXPECT_EQ(list[0][kUIChoiceText], c.expected);
    EXPECT_EQ(list[0][kUIChoiceKeyword], "A");
  }
}

}  // namespace
