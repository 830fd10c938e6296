// The print settings the pane writes and reads: the keys the back end and the device read.
#include <string>

#include "device/credential_forms.h"
#include "device/spool_time.h"
#include "job_control_fixture.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_sync.h"
#include "platform/user/login_user.h"

namespace jctest {
namespace {

using device::FixedKeyHexSize;
using namespace vantorel;

// Records a test failure when spoolTime is missing. It returns "" when spoolTime is missing or not
// a valid plain hex form, so the caller goes on.
std::string SpoolTimeOf(JobControlPaneTest& test) {
  auto stored = test.Setting("spoolTime");
  EXPECT_TRUE(stored);
  return device::ReadPlainHexForm(stored.value_or("")).value_or("");
}

// "<absent>" and "<malformed>" keep a missing key and an unreadable one apart from any decoded
// text.
std::string FromHex(const std::optional<std::string>& form) {
  return form ? device::ReadPlainHexForm(*form).value_or("<malformed>") : "<absent>";
}

class SettingsSyncTest : public JobControlPaneTest {
 protected:
  // Each test starts with the pane already started on the Orvex sample.
  void SetUp() override {
    JobControlPaneTest::SetUp();
    ASSERT_EQ(Start(), 0);
  }
  // Retention on with a retention choice, as a user clicks it.
  void ChooseRetention(std::int32_t choice) {
    // The retention switch toggles on each click, so it is clicked only when off. Otherwise
    // repeated calls would turn retention off.
    if (!Value(kRetentionSwitchID)) {
      ASSERT_EQ(Click(kRetentionSwitchID), 0);
    }
    ASSERT_EQ(Click(kRetentionChoiceID, static_cast<pf::ControlPartCode>(choice)), 0);
  }
};

// Choice 2 writes jobSuspend "1" and three PIN keys. The first is an MD5 of the five-digit PIN
// plus the spool time, the second is the fixed-key hex form, and the third is Base64 keyed by the
// spool time.
TEST_F(SettingsSyncTest, RetentionChoiceTwoWithPinSevenWritesTheDeviceForms) {
  ChooseRetention(2);
  ASSERT_EQ(Type(kPinID, "7"), 0);
  ASSERT_EQ(Write(), 0);

  EXPECT_EQ(Setting("jobSuspend"), "1");
  const std::string spool_time = SpoolTimeOf(*this);
  EXPECT_EQ(Setting("jobSuspendKey"), device::Md5HexForm("00007" + spool_time));
  EXPECT_EQ(device::ReadFixedKeyHexForm(Setting("jobSuspend2Key").value_or(""), FixedKeyHexSize::Digits32), "7");
  EXPECT_EQ(Setting("jobSuspend3Key"), device::SpoolKeyedBase64Form("7", spool_time));

  // Read takes the PIN back from jobSuspend2Key, since the emptied field would otherwise stay
  // empty.
  SetText(kPinID, "");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kPinID), "7");
  EXPECT_EQ(Value(kRetentionChoiceID), 2);
}

TEST_F(SettingsSyncTest, RetentionChoicesMapToTheDeviceDigits) {
  // Choices 1 and 2 swap digits ("2" and "1"), choice 3 stays "3", and retention off writes "0".
  // Each digit reads back to its choice.
  const std::pair<std::int32_t, const char*> cases[] = {{1, "2"}, {2, "1"}, {3, "3"}};
  for (const auto& [choice, digit] : cases) {
    ChooseRetention(choice);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Setting("jobSuspend"), digit) << "choice " << choice;
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Value(kRetentionChoiceID), choice);
  }
  ASSERT_EQ(Click(kRetentionSwitchID), 0);  // off
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("jobSuspend"), "0");
}

TEST_F(SettingsSyncTest, PinKeysStayWhileRetentionIsOffAndGoWithAnEmptyPin) {
  ChooseRetention(1);
  ASSERT_EQ(Type(kPinID, "1234"), 0);
  ASSERT_EQ(Write(), 0);
  ASSERT_TRUE(Setting("jobSuspend2Key"));
  const auto written = Setting("jobSuspend2Key");

  // Turning retention off empties the PIN field, but Write keeps the earlier keys unchanged.
  ASSERT_EQ(Click(kRetentionSwitchID), 0);  // off: the PIN field empties, the keys stay
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("jobSuspend2Key"), written);

  // With retention on and an empty PIN, Write removes all three keys.
  ASSERT_EQ(Click(kRetentionSwitchID), 0);  // on again with no PIN: the keys go
  ASSERT_EQ(Write(), 0);
  EXPECT_FALSE(Setting("jobSuspendKey"));
  EXPECT_FALSE(Setting("jobSuspend2Key"));
  EXPECT_FALSE(Setting("jobSuspend3Key"));
}

TEST_F(SettingsSyncTest, FieldsAreCutToTheDeviceLimits) {
  ChooseRetention(1);
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  SetText(kPinID, "1234567890");
  SetText(kUserNumberID, "9876543210");
  ASSERT_EQ(Write(), 0);
  // A 10-digit PIN or user number is cut to its first 8 digits. For example, "9876543210" becomes
  // "98765432" in both the plain and fixed-key forms.
  EXPECT_EQ(device::ReadFixedKeyHexForm(*Setting("jobSuspend2Key"), FixedKeyHexSize::Digits32), "12345678");
  EXPECT_EQ(Setting("userNumber"), "98765432");
  EXPECT_EQ(device::ReadFixedKeyHexForm(*Setting("userNumber2"), FixedKeyHexSize::Digits32), "98765432");

  ASSERT_EQ(Click(kLoginAuthenticationID), 0);
  SetText(kPasswordID, std::string(40, 'p'));
  const std::string long_name(200, 'n');
  SetText(kUserNameID, long_name);
  SetText(kJobNameID, std::string(600, 'j'));
  ASSERT_EQ(Write(), 0);
  // The password is cut to 32 characters, and the first two name forms to 32 characters.
  EXPECT_EQ(device::ReadFixedKeyHexForm(*Setting("password2"), FixedKeyHexSize::Digits64), std::string(32, 'p'));
  EXPECT_EQ(FromHex(Setting("userName")), std::string(32, 'n'));
  EXPECT_EQ(FromHex(Setting("userName2")), std::string(32, 'n'));
  // Each hex piece holds at most 254 hex digits, so a single userName31 piece carries 127
  // characters.
  EXPECT_EQ(FromHex(Setting("userName31")), std::string(127, 'n'));  // 254 hex digits per piece
  EXPECT_EQ(FromHex(Setting("jobName")), std::string(80, 'j'));
  EXPECT_EQ(FromHex(Setting("jobName2")), std::string(80, 'j'));
  // 80 characters go into each of the first two job name forms. The third form keeps 480
  // characters, which is 960 hex digits split over pieces 31 to 34 (254 + 254 + 254 + 198). No
  // piece 35 is written.
  const std::string job_name3 = *Setting("jobName31") + *Setting("jobName32") + *Setting("jobName33") +
                                *Setting("jobName34");
  EXPECT_EQ(device::ReadPlainHexForm(job_name3), std::string(480, 'j'));
  EXPECT_FALSE(Setting("jobName35"));
}

TEST_F(SettingsSyncTest, DoubleQuoteAndControlCharactersAreCleanedOnlyInTheSecondAndThirdForms) {
  SetText(kUserNameID, "Ann \"Q\"\tB\x01");
  ASSERT_EQ(Write(), 0);
  // The first form keeps the text unchanged.
  EXPECT_EQ(FromHex(Setting("userName")), "Ann \"Q\"\tB\x01");
  // The second and third forms turn each double quote and the \x01 control byte into a space but
  // keep the tab. So "Ann \"Q\"\tB\x01" becomes "Ann  Q \tB ".
  EXPECT_EQ(FromHex(Setting("userName2")), "Ann  Q \tB ");
  EXPECT_EQ(FromHex(Setting("userName31")), "Ann  Q \tB ");
}

TEST_F(SettingsSyncTest, NonAsciiNamesTakeEachEncoding) {
  SetText(kUserNameID, "Zoë 日本");  // Mac Roman has ë but no kanji; Latin-1 the same
  ASSERT_EQ(Write(), 0);
  // The system-encoding form ends at the first character the encoding cannot hold.
  EXPECT_EQ(FromHex(Setting("userName")), "Zo\x91 ");  // system bytes stop at the kanji
  // The Latin-1 form puts one space for each character it cannot hold, so the two kanji give two
  // spaces after the space already typed.
  EXPECT_EQ(FromHex(Setting("userName2")), "Zo\xEB   ");  // spaces for what Latin-1 lacks
  EXPECT_EQ(FromHex(Setting("userName31")), "Zoë 日本");
}

TEST_F(SettingsSyncTest, FilingChoicesAndFolderPaths) {
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  // Choice 3 with the main folder selected writes this fixed folder path.
  const std::string standard = "2A7374616E64617264";  // "*standard"

  ASSERT_EQ(Click(kFilingChoiceID, 3), 0);  // custom folder, main folder selected
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("filing"), "3");
  EXPECT_EQ(Setting("folderPath"), standard);

  // folderPath is erased first so the check shows that choice 4 writes none.
  settings().erase(Key("folderPath"));
  ASSERT_EQ(Click(kFilingChoiceID, 4), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("filing"), "4");
  EXPECT_FALSE(Setting("folderPath"));

  // On Read, filing "4", an unreadable "x", and no filing key all select item 2.
  SetSetting("filing", "4");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kFilingChoiceID), 2);
  SetSetting("filing", "x");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kFilingChoiceID), 2);
  settings().erase(Key("filing"));
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kFilingChoiceID), 2);
}

TEST_F(SettingsSyncTest, AChosenFolderIsWrittenInEveryEncodingAndFoundAgainOnRead) {
  pane().folderList = pf::Array{
      pf::Value(pf::Dictionary{{"name", "Team"}, {"password", false}, {"dir", true}, {"add", false}}),
      pf::Value(pf::Dictionary{{"name", "Café"}, {"password", true}, {"dir", true}, {"add", false}}),
  };
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Click(kFilingChoiceID, 3), 0);
  // kMainFolderItem + 1 is the first listed folder, so + 2 selects "Café".
  pane().selectedFolderItem = kMainFolderItem + 2;
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(FromHex(Setting("folderPath")), "Caf\x8E");   // Mac Roman
  EXPECT_EQ(FromHex(Setting("folderPath2")), "Caf\xE9");  // Windows Latin-1
  EXPECT_EQ(FromHex(Setting("folderPath31")), "Café");

  pane().selectedFolderItem = kMainFolderItem;
  // Read finds the folder by a case-insensitive name match. It selects the "Café" item but keeps
  // the setting's own text, "café", as selectedFolderName.
  SetSetting("folderPath", device::PlainHexForm("caf\x8E"));
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(pane().selectedFolderItem, kMainFolderItem + 2);
  EXPECT_EQ(pane().selectedFolderName, "café");
}

TEST_F(SettingsSyncTest, HoldButtonIsTheDecimalSumOfTheLockBits) {
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(Click(kJobNameLockID), 0);
  ASSERT_EQ(Write(), 0);
  // The lock bits are written as a decimal string: 0x100 + 0x10000 = 65792.
  EXPECT_EQ(Setting("holdButton"), std::to_string(0x100 + 0x10000));

  // Read back: any bit of a nibble locks the field.
  SetSetting("holdButton", std::to_string(0x2000));
  SetSetting("userName", device::PlainHexForm("Kim"));
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kUserNameLockID), 1);
  EXPECT_EQ(Text(kUserNameID), "Kim");
  EXPECT_EQ(Value(kPasswordLockID), 0);
}

TEST_F(SettingsSyncTest, AuthenticationModeIsWrittenAndRead) {
  // The default mode writes "1", and user number mode writes "0".
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("Authentication"), "1");
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("Authentication"), "0");
  SetSetting("Authentication", "1");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kLoginAuthenticationID), 1);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 0);
  // An empty Authentication value is read as user number mode.
  SetSetting("Authentication", "");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 1);
}

TEST_F(SettingsSyncTest, LongLoginNameIsWrittenInPiecesAndReadFromTheFirstTwo) {
  const std::string name(200, 'L');  // 208 bytes of ciphertext: 280 Base64 characters
  SetText(kLoginNameID, name);
  ASSERT_EQ(Write(), 0);
  // The login name's Base64 form is split into pieces of at most 254 characters. 280 characters
  // give a 254-character piece 11 and a 26-character piece 12, and no piece 13.
  const auto first = Setting("loginName11"), second = Setting("loginName12");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 254u);
  EXPECT_FALSE(Setting("loginName13"));
  EXPECT_EQ(device::ReadFixedKeyBase64Form(*first + *second), name);
  EXPECT_TRUE(Setting("loginName01"));
  EXPECT_TRUE(Setting("loginName21"));

  // A third piece (an older, longer value) is not read: the first two decode on their own.
  SetSetting("loginName13", "QUFB");
  SetText(kLoginNameID, "");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(pane().unmaskedLoginName, std::nullopt);
  EXPECT_EQ(Text(kLoginNameID), name);
}

TEST_F(SettingsSyncTest, UserNameFallsBackToTheLoginUserOrTheDefault) {
  // Without a userName setting, Read uses the login user's full name, or "User" when none is
  // found.
  settings().erase(Key("userName"));
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kUserNameID), pf::CopyLoginUserFullName().value_or("User"));

  // Without a jobName setting, Read takes the ticket's standard job name item, or "Untitled" when
  // the ticket has none.
  settings().erase(Key("jobName"));
  session().ticket().items["com.apple.print.JobInfo.PMJobName"].value = "Quarterly report";
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kJobNameID), "Quarterly report");
  session().ticket().items.clear();
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kJobNameID), "Untitled");
}

// The print server names the job from the standard item; the device gets its own forms.
TEST_F(SettingsSyncTest, JobNameAlsoGoesToTheStandardItem) {
  // Write copies the typed job name into the ticket's standard item and leaves it unlocked. An
  // empty job name leaves the item's earlier value as it is.
  constexpr char kItem[] = "com.apple.print.JobInfo.PMJobName";
  session().ticket().items[kItem].value = "report.pdf";
  SetText(kJobNameID, "Jahresbericht \xC3\x84");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(session().ticket().items[kItem].value, "Jahresbericht \xC3\x84");
  EXPECT_FALSE(session().ticket().items[kItem].locked);
  SetText(kJobNameID, "");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(session().ticket().items[kItem].value, "Jahresbericht \xC3\x84");  // nothing typed: left as it is
}

TEST_F(SettingsSyncTest, OrvexKeepsTheJobsSpoolTime) {
  // For Orvex an existing spoolTime is kept on Write rather than renewed. The password's keyed
  // form uses that earlier time.
  const std::string earlier = device::MakeSpoolTimeText(1'000'000'000);
  SetSetting("spoolTime", device::PlainHexForm(earlier));
  SetText(kPasswordID, "secret");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(SpoolTimeOf(*this), earlier);
  EXPECT_EQ(Setting("password"), device::SpoolKeyedBase64Form("secret", earlier));
}

TEST_F(SettingsSyncTest, DirectionsOtherThanZeroAndOneChangeNothing) {
  const pf::PPDDictionary before = settings();
  SetText(kUserNameID, "Changed");
  // Direction 2 returns 0 but neither writes the settings nor reads them into the fields.
  EXPECT_EQ(Operations().sync(raw_context(), &session(), 2), 0);
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(Text(kUserNameID), "Changed");
}

TEST_F(SettingsSyncTest, MissingContextSessionOrTicketFail) {
  // A null context or session returns -30879.
  EXPECT_EQ(Operations().sync(nullptr, &session(), 0), -30879);
  EXPECT_EQ(Operations().sync(raw_context(), nullptr, 0), -30879);
  // A session without a ticket returns -30891 even for direction 2, so the ticket is checked
  // before the direction.
  session().set_has_ticket(false);
  EXPECT_EQ(Operations().sync(raw_context(), &session(), 0), -30891);
  EXPECT_EQ(Operations().sync(raw_context(), &session(), 2), -30891);
}

class TalvicSyncTest : public JobControlPaneTest {};

// Each Talvic Write makes a new spool time from the time passed in and derives every keyed value
// from it. It also removes folderPath2 and folderPath3.
TEST_F(TalvicSyncTest, EveryWriteMakesANewSpoolTimeAndDerivesFromIt) {
  OpenSession("talvic-standard.ppd");
  ASSERT_EQ(Start(/*talvic=*/true), 0);
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Type(kPinID, "42"), 0);
  SetText(kPasswordID, "pw");

  const std::string earlier = device::MakeSpoolTimeText(1'000'000'000);
  SetSetting("spoolTime", device::PlainHexForm(earlier));
  SetSetting("folderPath2", "41");
  SetSetting("folderPath3", "41");
  const std::time_t now = 1'700'000'000;
  vantorel::jobcontrol::WriteSettings(pane(), settings(), now);
  const std::string made = SpoolTimeOf(*this);
  EXPECT_EQ(made, device::MakeSpoolTimeText(now));
  EXPECT_EQ(Setting("jobSuspendKey"), device::Md5HexForm("00042" + made));
  EXPECT_EQ(Setting("jobSuspend3Key"), device::SpoolKeyedBase64Form("42", made));
  EXPECT_EQ(Setting("password"), device::SpoolKeyedBase64Form("pw", made));
  EXPECT_FALSE(Setting("folderPath2"));
  EXPECT_FALSE(Setting("folderPath3"));

  // Writing 61 seconds later gives a different spool time and a different jobSuspendKey.
  vantorel::jobcontrol::WriteSettings(pane(), settings(), now + 61);
  EXPECT_EQ(SpoolTimeOf(*this), device::MakeSpoolTimeText(now + 61));
  EXPECT_EQ(Setting("jobSuspendKey"), device::Md5HexForm("00042" + device::MakeSpoolTimeText(now + 61)));
}

TEST_F(TalvicSyncTest, AnUnlistedModelFailsInitialize) {
  OpenSession("orvex-sample.ppd");  // "Orvex MX-4170" is not in the talvic bundle's list
  // Start fails with -9530 for a model not on the talvic list.
  EXPECT_EQ(Start(/*talvic=*/true), -9530);
}

TEST_F(TalvicSyncTest, EveryListedModelIsSupported) {
  for (const char* ppd : {"talvic-standard.ppd", "talvic-extended.ppd", "talvic-oem.ppd"}) {
    // Stop comes before each OpenSession so each PPD is started fresh.
    Stop();
    OpenSession(ppd);
    EXPECT_EQ(Start(/*talvic=*/true), 0) << ppd;
  }
}

class JapaneseSystemSyncTest : public JobControlPaneTest {
 protected:
  void SetUp() override {
    JobControlPaneTest::SetUp();
    // This config switches the system encoding for the whole fixture before Start, and it applies
    // to every test in the class.
    UseSampleConfig("system-encoding = mac-japanese");
    ASSERT_EQ(Start(), 0);
  }
};

TEST_F(JapaneseSystemSyncTest, SecondNameFormCarriesTheSystemBytesCleaned) {
  SetText(kUserNameID, "山田\"太郎\"");
  ASSERT_EQ(Write(), 0);
  const std::string shift_jis = "\x8E\x52\x93\x63\"\x91\xBE\x98\x59\"";
  // The first form holds the name in the system encoding with its double quotes kept.
  EXPECT_EQ(FromHex(Setting("userName")), shift_jis);
  // The second form has the same system bytes but with each double quote turned into a space.
  EXPECT_EQ(FromHex(Setting("userName2")), "\x8E\x52\x93\x63 \x91\xBE\x98\x59 ");
  // Read decodes the system-encoding form back to the original name, quotes included.
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kUserNameID), "山田\"太郎\"");
}

}  // namespace
}  // namespace jctest
