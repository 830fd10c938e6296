// The pane's behaviour: interlocks, key filters, the login name mask, Close, the summary.
#include <string>

#include "device/credential_forms.h"
#include "job_control_fixture.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "platform/secret_fields/secret_fields.h"

namespace jctest {
namespace {

using namespace vantorel;

// Each test starts from Initialize of a fresh orvex pane (Start's default), and SetUp fails if
// that status is nonzero.
class PaneBehaviourTest : public JobControlPaneTest {
 protected:
  void SetUp() override {
    JobControlPaneTest::SetUp();
    ASSERT_EQ(Start(), 0);
  }
};

// Retention off dims the filing group, the retention group and the PIN. Login authentication is
// selected, so only the login name field is enabled and the user number field is dimmed. The job
// name starts as "Untitled".
TEST_F(PaneBehaviourTest, StartsWithRetentionOffAndLoginAuthentication) {
  EXPECT_EQ(Value(kRetentionSwitchID), 0);
  EXPECT_FALSE(Enabled(kFilingGroupID));
  EXPECT_FALSE(Enabled(kRetentionGroupID));
  EXPECT_FALSE(Enabled(kPinID));
  EXPECT_EQ(Value(kLoginAuthenticationID), 1);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 0);
  EXPECT_TRUE(Enabled(kLoginNameID));
  EXPECT_FALSE(Enabled(kUserNumberID));
  EXPECT_EQ(Text(kJobNameID), "Untitled");
  // Titles come from the bundle's strings, labels with one colon.
  EXPECT_EQ(Control(kRetentionSwitchID)->title(), "Retention / Document Filing");
  EXPECT_EQ(Control(kPinLabelID)->text(), "PIN:");
  // children()[3] is the fourth item of the filing choice.
  EXPECT_EQ(Control(kFilingChoiceID)->children()[3]->title(), "Temporary Storage");
}

TEST_F(PaneBehaviourTest, CredentialFieldsAreSecret) {
  for (std::int32_t field : {kPinID, kLoginNameID, kPasswordID, kUserNumberID})
    EXPECT_TRUE(pf::IsControlSecret(Control(field))) << field;
  EXPECT_FALSE(pf::IsControlSecret(Control(kUserNameID)));
}

// Filing choice 1 forces retention choice 2 and dims the PIN, its lock and the folder button.
// Retention choice 1 forces filing choice 2 and enables the PIN again. Of the filing choices tried
// here, the folder button is enabled for 3 and not for 1 or 2.
TEST_F(PaneBehaviourTest, FilingAndRetentionChoicesForceEachOther) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  EXPECT_TRUE(Enabled(kFilingGroupID));
  EXPECT_TRUE(Enabled(kPinID));

  ASSERT_EQ(Click(kFilingChoiceID, 1), 0);
  EXPECT_EQ(Value(kRetentionChoiceID), 2);
  EXPECT_FALSE(Enabled(kPinID));
  EXPECT_FALSE(Enabled(kPinLockID));
  EXPECT_FALSE(Enabled(kFolderButtonID));

  ASSERT_EQ(Click(kRetentionChoiceID, 1), 0);
  EXPECT_EQ(Value(kFilingChoiceID), 2);
  EXPECT_TRUE(Enabled(kPinID));
  EXPECT_TRUE(Enabled(kPinLabelID));

  ASSERT_EQ(Click(kFilingChoiceID, 3), 0);
  EXPECT_TRUE(Enabled(kFolderButtonID));
  ASSERT_EQ(Click(kFilingChoiceID, 2), 0);
  EXPECT_FALSE(Enabled(kFolderButtonID));
}

// Filing choice 4 takes no PIN, so an unlocked "55" is emptied. A locked "66" survives a move to
// filing choice 1.
TEST_F(PaneBehaviourTest, FilingChoiceWithoutPinEmptiesAnUnlockedPin) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Type(kPinID, "55"), 0);
  ASSERT_EQ(Click(kFilingChoiceID, 4), 0);
  EXPECT_EQ(Text(kPinID), "");

  ASSERT_EQ(Click(kFilingChoiceID, 2), 0);
  ASSERT_EQ(Type(kPinID, "66"), 0);
  ASSERT_EQ(Click(kPinLockID), 0);
  ASSERT_EQ(Click(kFilingChoiceID, 1), 0);
  EXPECT_EQ(Text(kPinID), "66");
}

// Turning the switch off puts the retention choice back to 1, dims both groups and clears the PIN
// typed while it was on.
TEST_F(PaneBehaviourTest, RetentionSwitchOffResetsTheChoiceAndDimsTheGroups) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Click(kRetentionChoiceID, 3), 0);
  ASSERT_EQ(Type(kPinID, "12"), 0);
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  EXPECT_EQ(Value(kRetentionChoiceID), 1);
  EXPECT_FALSE(Enabled(kRetentionGroupID));
  EXPECT_FALSE(Enabled(kFilingGroupID));
  EXPECT_EQ(Text(kPinID), "");
}

// Typing "12a3-4 5\t" keeps only 12345. Then "67890" stops at eight characters, giving 12345678.
// Backspace (key 8) still works at the limit. Paste is refused in these fields even when they have
// room.
TEST_F(PaneBehaviourTest, DigitFieldsTakeEightDigitsAndNothingElse) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  for (std::int32_t field : {kPinID, kUserNumberID}) {
    ASSERT_EQ(Type(field, "12a3-4 5\t"), 0);
    EXPECT_EQ(Text(field), "12345") << field;
    ASSERT_EQ(Type(field, "67890"), 0);
    EXPECT_EQ(Text(field), "12345678") << field;
    ASSERT_EQ(pf::TypeKey(Control(field), 8), 0);  // backspace still works at the limit
    EXPECT_EQ(Text(field), "1234567") << field;
    ASSERT_EQ(pf::PasteText(Control(field), "9"), 0);
    EXPECT_EQ(Text(field), "1234567") << field;
  }
}

// A lock drops typed and pasted keys alike in the PIN, user name and password fields. Once the
// user name is unlocked, paste is taken again.
TEST_F(PaneBehaviourTest, LockedFieldsDropEveryKey) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Type(kPinID, "1"), 0);
  ASSERT_EQ(Click(kPinLockID), 0);
  ASSERT_EQ(Type(kPinID, "2"), 0);
  EXPECT_EQ(Text(kPinID), "1");

  SetText(kUserNameID, "Ann");
  SetText(kPasswordID, "pw");
  ASSERT_EQ(Click(kUserNameLockID), 0);
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(Type(kUserNameID, "x"), 0);
  ASSERT_EQ(pf::PasteText(Control(kUserNameID), "y"), 0);
  ASSERT_EQ(Type(kPasswordID, "z"), 0);
  EXPECT_EQ(Text(kUserNameID), "Ann");
  EXPECT_EQ(Text(kPasswordID), "pw");

  ASSERT_EQ(Click(kUserNameLockID), 0);
  ASSERT_EQ(pf::PasteText(Control(kUserNameID), "!"), 0);  // user and job names take paste
  EXPECT_EQ(Text(kUserNameID), "Ann!");
}

// Of 33 typed 'k', 32 are kept, and backspace removes one. Paste is refused. What the field shows
// contains no 'k'.
TEST_F(PaneBehaviourTest, PasswordTakesThirtyTwoCharactersAndBackspace) {
  ASSERT_EQ(Type(kPasswordID, std::string(33, 'k')), 0);
  EXPECT_EQ(Text(kPasswordID), std::string(32, 'k'));
  ASSERT_EQ(pf::TypeKey(Control(kPasswordID), 8), 0);
  EXPECT_EQ(Text(kPasswordID), std::string(31, 'k'));
  ASSERT_EQ(pf::PasteText(Control(kPasswordID), "x"), 0);
  EXPECT_EQ(Text(kPasswordID), std::string(31, 'k'));
  EXPECT_EQ(Shown(kPasswordID).find('k'), std::string::npos);  // the field shows bullets
}

// With the sample config set to Japanese input, every key typed into the password field is
// dropped, while the login name field is unaffected.
TEST_F(PaneBehaviourTest, JapaneseInputDropsEveryPasswordKey) {
  UseSampleConfig("text-input-language = ja");
  ASSERT_EQ(Type(kPasswordID, "abc"), 0);
  EXPECT_EQ(Text(kPasswordID), "");
  ASSERT_EQ(Type(kLoginNameID, "abc"), 0);  // other fields type as usual
  EXPECT_EQ(Text(kLoginNameID), "abc");
}

// Locking masks the name with one bullet per character, six for "jsmith". Write still stores the
// real name in loginName11, and the summary shows the bullets. After unlocking, typing "a"
// replaces the name rather than appending to it.
TEST_F(PaneBehaviourTest, LockedLoginNameIsMaskedButWrittenAndUnlockingStartsAfresh) {
  SetText(kLoginNameID, "");
  ASSERT_EQ(Type(kLoginNameID, "kowalski"), 0);  // the first key after Initialize starts a new name
  SetText(kLoginNameID, "jsmith");
  ASSERT_EQ(Click(kLoginNameLockID), 0);
  EXPECT_EQ(Text(kLoginNameID), "\u2022\u2022\u2022\u2022\u2022\u2022");
  ASSERT_EQ(Type(kLoginNameID, "x"), 0);  // locked: dropped
  EXPECT_EQ(Text(kLoginNameID), "\u2022\u2022\u2022\u2022\u2022\u2022");

  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(device::ReadFixedKeyBase64Form(*Setting("loginName11")), "jsmith");

  std::vector<std::string> titles, summaries;
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  ASSERT_GE(titles.size(), 2u);
  EXPECT_EQ(titles[1], "Login Name");
  EXPECT_EQ(summaries[1], "\u2022\u2022\u2022\u2022\u2022\u2022");

  ASSERT_EQ(Click(kLoginNameLockID), 0);
  ASSERT_EQ(Type(kLoginNameID, "a"), 0);
  EXPECT_EQ(Text(kLoginNameID), "a");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(device::ReadFixedKeyBase64Form(*Setting("loginName11")), "a");
}

// A stored loginName11 with holdButton 16 reads back as a locked login name, with four bullets for
// "mlee". Writing again keeps the real name.
TEST_F(PaneBehaviourTest, LoginNameLockedInTheSettingsComesBackMasked) {
  SetSetting("loginName11", *device::FixedKeyBase64Form("mlee"));
  SetSetting("holdButton", "16");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kLoginNameLockID), 1);
  EXPECT_EQ(Text(kLoginNameID), "\u2022\u2022\u2022\u2022");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(device::ReadFixedKeyBase64Form(*Setting("loginName11")), "mlee");
}

// Choosing user number clears the login button, dims the login name and the password lock, and
// enables the user number. The unlocked login name is emptied, but the locked password is kept.
// Clicking the chosen button again changes nothing, and switching back to login empties the user
// number.
TEST_F(PaneBehaviourTest, AuthenticationButtonsActAsOneGroup) {
  SetText(kLoginNameID, "jsmith");
  SetText(kPasswordID, "pw");
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  EXPECT_EQ(Value(kLoginAuthenticationID), 0);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 1);
  EXPECT_FALSE(Enabled(kLoginNameID));
  EXPECT_FALSE(Enabled(kPasswordLockID));
  EXPECT_TRUE(Enabled(kUserNumberID));
  EXPECT_EQ(Text(kLoginNameID), "");  // unlocked: emptied
  EXPECT_EQ(Text(kPasswordID), "pw");  // locked: kept

  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);  // already chosen: nothing changes
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 1);
  ASSERT_EQ(Type(kUserNumberID, "77"), 0);
  ASSERT_EQ(Click(kLoginAuthenticationID), 0);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 0);
  EXPECT_EQ(Text(kUserNumberID), "");
}

// The PIN lock is enabled only with retention on, and the user number lock only under user number
// authentication. So the test switches back to login afterwards, which keeps the login name lock,
// later in the loop, enabled.
TEST_F(PaneBehaviourTest, LockButtonsShowThePadlock) {
  for (std::int32_t lock : {kPinLockID, kPasswordLockID, kUserNumberLockID, kUserNameLockID, kJobNameLockID,
                            kLoginNameLockID}) {
    if (lock == kPinLockID) {
      ASSERT_EQ(Click(kRetentionSwitchID), 0);
    }
    if (lock == kUserNumberLockID) {
      ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
    }
    EXPECT_EQ(Control(lock)->content().iconRef.type, pf::kUnlockedIcon) << lock;
    ASSERT_EQ(Click(lock), 0);
    EXPECT_EQ(Control(lock)->content().iconRef.type, pf::kLockedIcon) << lock;
    if (lock == kUserNumberLockID) {
      ASSERT_EQ(Click(kLoginAuthenticationID), 0);
    }
  }
}

// With retention on and the job name empty, close returns -9530 and raises one stop alert. Filing
// choice 1 lets close succeed with no new alert. With both names filled, close and open return 0,
// and a null context gives -9530.
TEST_F(PaneBehaviourTest, CloseRefusesWithoutNamesUnlessQuickFiling) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  SetText(kJobNameID, "");
  EXPECT_EQ(Operations().close(raw_context()), -9530);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].type, pf::kAlertStopAlert);
  EXPECT_EQ(Alerts()[0].message, "Please enter 'User Name' and 'Job Name'.");

  ASSERT_EQ(Click(kFilingChoiceID, 1), 0);
  EXPECT_EQ(Operations().close(raw_context()), 0);
  EXPECT_EQ(Alerts().size(), 1u);

  ASSERT_EQ(Click(kFilingChoiceID, 2), 0);
  SetText(kJobNameID, "Report");
  SetText(kUserNameID, "Ann");
  EXPECT_EQ(Operations().close(raw_context()), 0);
  EXPECT_EQ(Operations().open(raw_context()), 0);
  EXPECT_EQ(Operations().open(nullptr), -9530);
  EXPECT_EQ(Operations().close(nullptr), -9530);
}

// With retention off there are four rows, including Login Name because login authentication is
// chosen. With user number authentication, retention on and filing choice 3, the Login Name row
// goes and Document Filing and Retention rows are added, giving five. A null context returns
// -9530.
TEST_F(PaneBehaviourTest, SummaryFollowsRetentionAndAuthentication) {
  SetText(kUserNameID, "Ann");
  SetText(kJobNameID, "Report");
  SetText(kLoginNameID, "ann");
  std::vector<std::string> titles, summaries;
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Retention / Document Filing", "Login Name", "User Name", "Job Name"}));
  EXPECT_EQ(summaries, (std::vector<std::string>{"Off", "ann", "Ann", "Report"}));

  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Click(kFilingChoiceID, 3), 0);
  ASSERT_EQ(Operations().get_summary_text(raw_context(), &titles, &summaries), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Retention / Document Filing", "Document Filing", "Retention",
                                              "User Name", "Job Name"}));
  EXPECT_EQ(summaries, (std::vector<std::string>{"On", "Custom Folder", "Hold Only", "Ann", "Report"}));
  EXPECT_EQ(Operations().get_summary_text(nullptr, &titles, &summaries), -9530);
}

// No Start in SetUp, so the test can change the session's PPD before a pane reads it.
class OrvexWithoutHardDiskTest : public JobControlPaneTest {};

// With jobSuspend "2" and the default PPD, Read turns the switch on. The same setting after
// Option8 is marked NotInstalled shows the switch off and dimmed.
TEST_F(OrvexWithoutHardDiskTest, RetentionIsOffAndItsSwitchDimmed) {
  ASSERT_EQ(Start(), 0);
  SetSetting("jobSuspend", "2");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kRetentionSwitchID), 1);

  // Stop ends the pane, and OpenSession makes the session PPD reachable before the next Start
  // reads it.
  Stop();
  OpenSession();
  ppd_file_t* ppd = session().ppd();
  ASSERT_NE(ppd, nullptr);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ppdMarkOption(ppd, "Option8", "NotInstalled");
#pragma GCC diagnostic pop
  SetSetting("jobSuspend", "2");
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Value(kRetentionSwitchID), 0);
  EXPECT_FALSE(Enabled(kRetentionSwitchID));
}

}  // namespace
}  // namespace jctest
