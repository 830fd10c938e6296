// The values remembered per user and printer queue, saved at Print and brought back for
// locked fields.
#include <string>

#include "device/credential_forms.h"
#include "job_control_fixture.h"
#include "panes/jobcontrol/folder_name_match.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "platform/core/file_io.h"

namespace jctest {
namespace {

using device::FixedKeyHexSize;
using namespace vantorel;

// Gives "<absent>" both when the key is missing and when its value is not a string. This lets an
// empty stored string be told apart from no entry.
std::string StringPref(JobControlPaneTest& test, const std::string& key) {
  auto value = test.Pref(key);
  return value && value->AsString() ? *value->AsString() : "<absent>";
}

class RememberedValuesTest : public JobControlPaneTest {};

// The first Start on a queue writes the model name, the release number, the hard disk and
// authentication flags, and an empty folder list. No hold button is written until a Print. The
// store is a plist named after Domain() in the private preferences folder.
TEST_F(RememberedValuesTest, FirstUseOfAQueueMakesTheStore) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(StringPref(*this, "Model Name"), "Orvex MX-4170");
  EXPECT_EQ(StringPref(*this, "Release Number"), "1.01");
  EXPECT_EQ(Pref("Hard Disk Drive"), pf::Value(true));
  EXPECT_EQ(Pref("authentication"), pf::Value(true));
  EXPECT_EQ(Pref("files"), pf::Value(pf::Array{}));
  EXPECT_FALSE(Pref("hold button"));
  EXPECT_TRUE(std::filesystem::exists(prefs_.path() / (Domain() + ".plist")));
}

// Each credential is kept only in a fixed-key form. The PIN and password use hex forms with 32 and
// 64 digits, and the login name uses Base64. The user and job names are kept as typed.
TEST_F(RememberedValuesTest, PrintSavesEveryFieldInItsStoredForm) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Type(kPinID, "2468"), 0);
  SetText(kLoginNameID, "jsmith");
  SetText(kPasswordID, "hunter2");
  SetText(kUserNameID, "Jo Smith");
  SetText(kJobNameID, "Plans");
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(ClickPrint(), 0);

  EXPECT_EQ(device::ReadFixedKeyHexForm(StringPref(*this, "pass code"), FixedKeyHexSize::Digits32), "2468");
  EXPECT_EQ(device::ReadFixedKeyBase64Form(StringPref(*this, "user login name")), "jsmith");
  EXPECT_EQ(device::ReadFixedKeyHexForm(StringPref(*this, "user password"), FixedKeyHexSize::Digits64), "hunter2");
  EXPECT_EQ(StringPref(*this, "user name"), "Jo Smith");
  EXPECT_EQ(StringPref(*this, "job name"), "Plans");
  // Only the password lock was clicked, so the remembered bits are that lock's 0x100 alone.
  EXPECT_EQ(Pref("hold button"), pf::Value(0x100));
  EXPECT_EQ(Pref("authentication"), pf::Value(true));
  // Nothing readable of a credential is in the file.
  std::error_code error;
  const auto file = pf::ReadWholeFile(prefs_.path() / (Domain() + ".plist"), error);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->find("hunter2"), std::string::npos);
  EXPECT_EQ(file->find("jsmith"), std::string::npos);
  // The store's permission bits must be exactly owner read and write, with nothing for group or
  // others.
  EXPECT_EQ(std::filesystem::status(prefs_.path() / (Domain() + ".plist")).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The user number "123" is stored as the fixed-key form of "123" itself, not padded to a fixed
// digit count. Choosing user number mode stores authentication as false.
TEST_F(RememberedValuesTest, UserNumberIsSavedUnpadded) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  ASSERT_EQ(Type(kUserNumberID, "123"), 0);
  ASSERT_EQ(ClickPrint(), 0);
  EXPECT_EQ(StringPref(*this, "user number"), device::FixedKeyHexForm("123", FixedKeyHexSize::Digits32));
  EXPECT_EQ(Pref("authentication"), pf::Value(false));
}

// Empty fields give stored empty strings rather than missing keys. With no lock clicked, the hold
// button is stored as 0.
TEST_F(RememberedValuesTest, PrintWithEveryFieldEmptyStoresEmptyTexts) {
  ASSERT_EQ(Start(), 0);
  SetText(kUserNameID, "");
  SetText(kJobNameID, "");
  SetText(kLoginNameID, "");
  ASSERT_EQ(ClickPrint(), 0);
  for (const char* key : {"pass code", "user password", "user number", "user name", "job name", "user login name"})
    EXPECT_EQ(StringPref(*this, key), "") << key;
  EXPECT_EQ(Pref("hold button"), pf::Value(0));
}

// Typing and clicking a lock without Print leaves the store without hold button or user name
// entries.
TEST_F(RememberedValuesTest, OnlyAClickOnPrintSaves) {
  ASSERT_EQ(Start(), 0);
  SetText(kUserNameID, "Typed");
  ASSERT_EQ(Click(kUserNameLockID), 0);
  EXPECT_FALSE(Pref("hold button"));
  EXPECT_FALSE(Pref("user name"));
}

// On restart a locked remembered value wins over the job's settings, and an unlocked field takes
// the settings.
TEST_F(RememberedValuesTest, OnlyTheLockedPasswordComesBack) {
  ASSERT_EQ(Start(), 0);
  SetText(kPasswordID, "remembered");
  SetText(kUserNameID, "Remembered Name");
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(ClickPrint(), 0);
  ASSERT_EQ(Pref("hold button"), pf::Value(0x100));

  // The next job's settings carry other values; only the locked password is taken instead.
  SetSetting("password2", *device::FixedKeyHexForm("fromsettings", FixedKeyHexSize::Digits64));
  SetSetting("userName", device::PlainHexForm("Settings Name"));
  SetSetting("holdButton", "0");
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Text(kPasswordID), "remembered");
  EXPECT_EQ(Value(kPasswordLockID), 1);
  EXPECT_EQ(Text(kUserNameID), "Settings Name");
  EXPECT_EQ(Value(kUserNameLockID), 0);

  // Once: the next read takes the settings.
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kPasswordID), "fromsettings");
}

// The same one-time rule holds for the PIN: the remembered "1111" beats jobSuspend2Key's "2222" on
// restart, and the following Read shows "2222".
TEST_F(RememberedValuesTest, RememberedPinIsUsedOnce) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kRetentionSwitchID), 0);
  ASSERT_EQ(Type(kPinID, "1111"), 0);
  ASSERT_EQ(Click(kPinLockID), 0);
  ASSERT_EQ(ClickPrint(), 0);

  SetSetting("jobSuspend", "2");
  SetSetting("jobSuspend2Key", *device::FixedKeyHexForm("2222", FixedKeyHexSize::Digits32));
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Text(kPinID), "1111");
  EXPECT_EQ(Value(kPinLockID), 1);
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Text(kPinID), "2222");
}

TEST_F(RememberedValuesTest, EveryLockedFieldComesBack) {
  ASSERT_EQ(Start(), 0);
  SetText(kLoginNameID, "lname");
  SetText(kUserNameID, "Uname");
  SetText(kJobNameID, "Jname");
  for (std::int32_t lock : {kLoginNameLockID, kUserNameLockID, kJobNameLockID}) ASSERT_EQ(Click(lock), 0);
  ASSERT_EQ(Click(kUserNumberAuthenticationID), 0);
  ASSERT_EQ(Type(kUserNumberID, "31"), 0);
  ASSERT_EQ(Click(kUserNumberLockID), 0);
  // No control sets the folder pass code here, so the pane's fields are set directly to check that
  // it is remembered and locked too.
  pane().folderPassCode = "4321";
  pane().folderPassCodeLocked = true;
  ASSERT_EQ(ClickPrint(), 0);

  // With the settings cleared, everything shown after the restart must come from the store.
  settings().clear();
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(Value(kUserNumberAuthenticationID), 1);  // the remembered mode
  EXPECT_EQ(Text(kUserNumberID), "31");
  EXPECT_EQ(Text(kUserNameID), "Uname");
  EXPECT_EQ(Text(kJobNameID), "Jname");
  EXPECT_EQ(Value(kLoginNameLockID), 1);
  EXPECT_EQ(pane().unmaskedLoginName, "lname");
  EXPECT_EQ(pane().folderPassCode, "4321");
  EXPECT_TRUE(pane().folderPassCodeLocked);
  // The remembered folder pass code reaches the settings only through Write, as the fixed-key
  // folderPassword2 form.
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(device::ReadFixedKeyHexForm(*Setting("folderPassword2"), FixedKeyHexSize::Digits32), "4321");
}

// A stored model name that differs from the printer's discards the remembered values, and the
// store is remade with the real model name. A differing release number also discards the
// remembered lock bits.
TEST_F(RememberedValuesTest, AModelChangeResetsTheStore) {
  ASSERT_EQ(Start(), 0);
  SetText(kPasswordID, "remembered");
  ASSERT_EQ(Click(kPasswordLockID), 0);
  ASSERT_EQ(ClickPrint(), 0);
  Stop();

  SetPref("Model Name", pf::Value("Orvex MX-9999"));
  settings().clear();
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Value(kPasswordLockID), 0);
  EXPECT_EQ(Text(kPasswordID), "");
  EXPECT_FALSE(Pref("hold button"));
  EXPECT_FALSE(Pref("user password"));
  EXPECT_EQ(StringPref(*this, "Model Name"), "Orvex MX-4170");

  SetPref("Release Number", pf::Value("1.00"));
  SetPref("hold button", pf::Value(0x100));
  ASSERT_EQ(Restart(), 0);
  EXPECT_FALSE(Pref("hold button"));
}

// A hold button stored as a string and a files entry that is not an array are treated as absent.
// This gives no lock flags and no folder list instead of a failure.
TEST_F(RememberedValuesTest, WrongTypesInTheStoreReadAsAbsent) {
  ASSERT_EQ(Start(), 0);
  Stop();
  SetPref("hold button", pf::Value("256"));
  SetPref("files", pf::Value("not a list"));
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(pane().remembered.flags, 0u);
  EXPECT_FALSE(pane().folderList);
}

// The result is a 1-based position in folderList that also counts entries that are not
// dictionaries. "stray" takes position 2, so "Beta" is 3. It gives 0 for no match, an empty name,
// or a name equal to mainFolderName ignoring case, even when the list holds it.
TEST_F(RememberedValuesTest, FolderNamesAreFoundIgnoringCase) {
  ASSERT_EQ(Start(), 0);
  JobControlContext* context = &pane();
  context->folderList = pf::Array{pf::Value(pf::Dictionary{{"name", "Alpha"}}), pf::Value("stray"),
                                  pf::Value(pf::Dictionary{{"name", "Beta"}})};
  EXPECT_EQ(jobcontrol::SearchSameFolderName(context, "beta"), 3);
  EXPECT_EQ(jobcontrol::SearchSameFolderName(context, "ALPHA"), 1);
  EXPECT_EQ(jobcontrol::SearchSameFolderName(context, "Gamma"), 0);
  EXPECT_EQ(jobcontrol::SearchSameFolderName(context, ""), 0);
  context->mainFolderName = "Main Folder";
  context->folderList->push_back(pf::Value(pf::Dictionary{{"name", "Main Folder"}}));
  EXPECT_EQ(jobcontrol::SearchSameFolderName(context, "MAIN folder"), 0);
}

// Case is ignored for letters outside ASCII as well. Each character folds to one character, so "ß"
// does not match "SS". Bytes that are not valid UTF-8 must match exactly.
TEST(FolderNameMatch, LetterCaseIsIgnoredBeyondAscii) {
  EXPECT_TRUE(jobcontrol::FolderNamesMatch("Café Ÿ Łódź", "CAFÉ ÿ łÓDŹ"));
  EXPECT_TRUE(jobcontrol::FolderNamesMatch("Σχέδια Проект", "σΧέΔΙΑ проЕКТ"));
  EXPECT_FALSE(jobcontrol::FolderNamesMatch("Team", "Teams"));
  EXPECT_FALSE(jobcontrol::FolderNamesMatch("ß", "SS"));
  EXPECT_TRUE(jobcontrol::FolderNamesMatch("\xFF", "\xFF"));  // stray bytes compare as they are
}

// With neither a device address nor a folder list, saving folders fails.
TEST_F(RememberedValuesTest, FolderPreferencesAreSavedWithTheHardDisk) {
  ASSERT_EQ(Start(), 0);
  JobControlContext* context = &pane();
  context->deviceAddress.reset();
  context->folderList.reset();
  EXPECT_FALSE(jobcontrol::SaveFolderPreference(context));

  context->deviceAddress = "127.0.0.1";
  context->folderList = pf::Array{pf::Value(pf::Dictionary{{"name", "Team"}, {"add", true}})};
  // SaveHDDPreference with 0 stores the hard disk flag as false. The folder save that follows sets
  // it back to true along with the address and the list.
  ASSERT_TRUE(jobcontrol::SaveHDDPreference(context, 0));
  EXPECT_EQ(Pref("Hard Disk Drive"), pf::Value(false));
  ASSERT_TRUE(jobcontrol::SaveFolderPreference(context));
  EXPECT_EQ(StringPref(*this, "address"), "127.0.0.1");
  EXPECT_EQ(Pref("files"), pf::Value(*context->folderList));
  EXPECT_EQ(Pref("Hard Disk Drive"), pf::Value(true));

  const pf::Array saved = *context->folderList;
  // A restart loads the saved address and folder list into the pane.
  ASSERT_EQ(Restart(), 0);
  EXPECT_EQ(pane().deviceAddress, "127.0.0.1");
  EXPECT_EQ(pane().folderList, saved);
}

}  // namespace
}  // namespace jctest
