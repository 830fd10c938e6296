// What the user sees: the interlock of the hold button and the check boxes, the typing rule of
// the code fields, the summary and the pane's identity.
#include <string>

#include "billing_fixture.h"
#include "panes/billing/billing_code_handlers.h"
#include "panes/billing/billing_code_pane.h"

namespace bctest {
namespace {

using namespace vantorel;

// Adds nothing to BillingCodePaneTest; each test starts its own pane with Start.
class PaneBehaviourTest : public BillingCodePaneTest {};

TEST_F(PaneBehaviourTest, NibTitlesAreLocalisedAndTheCodesStartUnchecked) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(pane().title, "Billing Code");
  EXPECT_EQ(Control(kCodeGroupID)->title(), "Billing Codes");
  EXPECT_EQ(pane().controls.mainCheckBoxTitle, "Main Code");
  EXPECT_EQ(Control(kSubCheckBoxID)->title(), "Sub Code");
  EXPECT_FALSE(On(kHoldButtonID));
  // The hold button shows its state only as an icon, which is unlocked while the hold is off.
  EXPECT_EQ(Control(kHoldButtonID)->content().iconRef.type, pf::kUnlockedIcon);
  EXPECT_TRUE(Enabled(kMainCheckBoxID));
  // Of the code controls only the main check box takes input at first; the other three wait for
  // it.
  for (std::int32_t id : {kMainCodeID, kSubCheckBoxID, kSubCodeID}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(PaneBehaviourTest, UncheckingTheMainCodeEmptiesBothCodes) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  ASSERT_EQ(Type(kMainCodeID, "A1"), 0);
  ASSERT_EQ(Click(kSubCheckBoxID), 0);
  ASSERT_EQ(Type(kSubCodeID, "B2"), 0);
  // Proves the sub code really held text before the uncheck, so the empty text checked below has a
  // meaning.
  EXPECT_EQ(Text(kSubCodeID), "B2");

  // Unchecking the main code clears both texts and also turns the sub check box off, so no sub
  // code survives without its main code.
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  EXPECT_EQ(Text(kMainCodeID), "");
  EXPECT_FALSE(On(kSubCheckBoxID));
  EXPECT_EQ(Text(kSubCodeID), "");
  for (std::int32_t id : {kMainCodeID, kSubCheckBoxID, kSubCodeID}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(PaneBehaviourTest, HoldButtonLocksEverythingAndUnlockingRestoresTheStates) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  SetText(kMainCodeID, "A1");
  ASSERT_EQ(Click(kHoldButtonID), 0);
  EXPECT_EQ(Control(kHoldButtonID)->content().iconRef.type, pf::kLockedIcon);
  for (std::int32_t id : {kMainCheckBoxID, kMainCodeID, kSubCheckBoxID, kSubCodeID})
    EXPECT_FALSE(Enabled(id)) << id;
  // A click on a locked control is refused with an error and not quietly ignored.
  EXPECT_EQ(Click(kMainCheckBoxID), pf::errControlHiddenOrDisabled);

  // Unlocking brings back what the check boxes allow: the sub check box is on again because the
  // main one is checked, but the sub code stays dim because its own box is off.
  ASSERT_EQ(Click(kHoldButtonID), 0);
  EXPECT_EQ(Control(kHoldButtonID)->content().iconRef.type, pf::kUnlockedIcon);
  EXPECT_TRUE(Enabled(kMainCheckBoxID));
  EXPECT_TRUE(Enabled(kMainCodeID));
  EXPECT_TRUE(Enabled(kSubCheckBoxID));
  EXPECT_FALSE(Enabled(kSubCodeID));
  EXPECT_EQ(Text(kMainCodeID), "A1");
}

// Checks the key filter alone, without a pane; length is the code's byte count before the key
// arrives.
TEST(CodeFieldRule, EditingKeysAlwaysPassSpacesUpTo32BytesOthersBelow32) {
  struct Case {
    char key;
    std::size_t length;
    bool accepted;
  };
  // Letters and tabs pass below 32 bytes and a space passes up to 32, while 8, 28, 29 and 127 pass
  // at 40; 13 passes at 32, but 3 is refused at 33.
  const Case cases[] = {
      {'A', 31, true},  {'A', 32, false}, {' ', 32, true},  {' ', 33, false}, {13, 32, true},
      {3, 33, false},   {8, 40, true},    {28, 40, true},   {29, 40, true},   {127, 40, true},
      {'\t', 31, true}, {'\t', 32, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(billing::CodeFieldAcceptsKey(c.key, c.length), c.accepted)
        << "key " << int(c.key) << " at " << c.length << " bytes";
}

TEST_F(PaneBehaviourTest, TypingStopsAt32BytesInMacJapanese) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  const std::string code32(32, '7');
  // Of 34 digits only 32 get in.
  ASSERT_EQ(Type(kMainCodeID, code32 + "89"), 0);
  EXPECT_EQ(Text(kMainCodeID), code32);
  // A space still follows a full code; nothing after it.
  ASSERT_EQ(Type(kMainCodeID, " x "), 0);
  EXPECT_EQ(Text(kMainCodeID), code32 + " ");
  // Key 8 takes the trailing space out again, which leaves exactly the 32 digits.
  ASSERT_EQ(pf::TypeKey(Control(kMainCodeID), 8), 0);
  EXPECT_EQ(Text(kMainCodeID), code32);

  // Kanji take two bytes each: after 15 of them (30 bytes) the 16th still fits, not the 17th.
  ASSERT_EQ(Click(kSubCheckBoxID), 0);
  std::string kanji;
  // The expected text is measured in UTF-8, three bytes per kanji, while the 32-byte limit counts
  // two bytes per kanji in the code's own encoding.
  for (int i = 0; i < 17; ++i) kanji += "\xE6\xBC\xA2";  // U+6F22
  ASSERT_EQ(Type(kSubCodeID, kanji), 0);
  EXPECT_EQ(Text(kSubCodeID), kanji.substr(0, 16 * 3));
}

TEST_F(PaneBehaviourTest, PasteIsRefusedAndAnUncheckedFieldTakesNoKeys) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  // The paste call itself succeeds, yet the field stays empty, so pasting is swallowed rather than
  // reported as an error.
  ASSERT_EQ(pf::PasteText(Control(kMainCodeID), "PASTED"), 0);
  EXPECT_EQ(Text(kMainCodeID), "");

  // The sub code field, made active by hand while its check box is off, still drops keys.
  pf::HiliteControl(Control(kSubCodeID), pf::kControlNoPart);
  ASSERT_EQ(Type(kSubCodeID, "X"), 0);
  // The key filter still refuses the typed key while the sub check box is off.
  EXPECT_EQ(Text(kSubCodeID), "");
}

// An unchecked pane gives no rows, and each checked code adds one title and value pair, main code
// before sub code.
TEST_F(PaneBehaviourTest, SummaryListsTheCheckedCodes) {
  ASSERT_EQ(Start(), 0);
  std::vector<std::string> titles, summaries;
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  EXPECT_TRUE(titles.empty());
  EXPECT_TRUE(summaries.empty());

  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  SetText(kMainCodeID, "A1");
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Main Code"}));
  EXPECT_EQ(summaries, (std::vector<std::string>{"A1"}));

  ASSERT_EQ(Click(kSubCheckBoxID), 0);
  SetText(kSubCodeID, "B2");
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Main Code", "Sub Code"}));
  EXPECT_EQ(summaries, (std::vector<std::string>{"A1", "B2"}));

  // A null context and a missing titles vector each give their own error code.
  EXPECT_EQ(Operations().get_summary_text(nullptr, &titles, &summaries), kPaneNoContext);
  EXPECT_EQ(Operations().get_summary_text(raw_context(), nullptr, &summaries), kNoSummaryMemory);
}

// The null-context calls run before Start, so no pane exists yet; after Start a null session
// pointer to initialize gets the same kPaneNoContext.
TEST_F(PaneBehaviourTest, OperationsRefuseANullContext) {
  std::uint32_t flags = 0;
  EXPECT_EQ(Operations().initialize(nullptr, &flags, nullptr, nullptr, &session()), kPaneNoContext);
  EXPECT_EQ(Operations().open(nullptr), kPaneNoContext);
  EXPECT_EQ(Operations().close(nullptr), kPaneNoContext);
  EXPECT_EQ(Operations().terminate(nullptr, 0), kPaneNoContext);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Operations().open(raw_context()), 0);
  EXPECT_EQ(Operations().initialize(raw_context(), &flags, nullptr, nullptr, nullptr), kPaneNoContext);
}

TEST_F(PaneBehaviourTest, InitializeFailsWithoutAModelName) {
  // With no PPD the pane has no model name, and Start reports kNoPPDRecord.
  session().set_ppd(nullptr);
  EXPECT_EQ(Start(), kNoPPDRecord);
}

}  // namespace
}  // namespace bctest
