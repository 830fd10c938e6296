// The pane's keys in the print settings: what each control writes and how the settings come
// back into the controls.
#include <string>

#include "billing_fixture.h"
#include "device/credential_forms.h"
#include "device/spool_time.h"
#include "panes/billing/billing_code_pane.h"

namespace bctest {
namespace {

using namespace vantorel;

class SettingsSyncTest : public BillingCodePaneTest {
 protected:
  // The spool-time text the settings hold, decoded.
  std::string SpoolTime() {
    // The key is looked up directly in the settings map with device::kSpoolTimeKey.
    const auto stored = settings().find(std::string(device::kSpoolTimeKey));
    if (stored == settings().end()) return "<absent>";
    // Marker strings stand for a missing or undecodable spool time, so such a case shows in the
    // failure output.
    return device::ReadPlainHexForm(stored->second).value_or("<malformed>");
  }
  // Both check boxes on with the given codes.
  void EnterCodes(const std::string& main_code, const std::string& sub_code) {
    // The main box goes first, because the sub check box stays disabled until the main one is on.
    ASSERT_EQ(Click(kMainCheckBoxID), 0);
    ASSERT_EQ(Click(kSubCheckBoxID), 0);
    SetText(kMainCodeID, main_code);
    SetText(kSubCodeID, sub_code);
  }
};

// Each code is written as hex, one pair of digits per byte ("Dept 7" gives 446570742037), and in a
// form keyed with the spool time; the hold key is written as "0".
TEST_F(SettingsSyncTest, CodesAreWrittenAsHexAndSpoolKeyedBase64) {
  ASSERT_EQ(Start(), 0);
  EnterCodes("ABC", "Dept 7");
  ASSERT_EQ(Write(), 0);
  const std::string spool_time = SpoolTime();
  // At least 16 characters rules out both marker strings.
  ASSERT_GE(spool_time.size(), 16u);
  EXPECT_EQ(Setting("bc.mainCodecb"), "1");
  EXPECT_EQ(Setting("bc.mainCode"), "414243");
  EXPECT_EQ(Setting("bc.mainCode2"), device::SpoolKeyedBase64Form("ABC", spool_time));
  EXPECT_EQ(Setting("bc.subCodecb"), "1");
  EXPECT_EQ(Setting("bc.subCode"), "446570742037");
  EXPECT_EQ(Setting("bc.subCode2"), device::SpoolKeyedBase64Form("Dept 7", spool_time));
  EXPECT_EQ(Setting("bc.holdButton"), "0");
}

// An empty code removes both of its keys, but its check box key stays and follows the box.
TEST_F(SettingsSyncTest, EmptyCodesRemoveTheirKeysButNotTheCheckBoxKeys) {
  ASSERT_EQ(Start(), 0);
  EnterCodes("ABC", "DEF");
  ASSERT_EQ(Write(), 0);
  SetText(kMainCodeID, "");
  ASSERT_EQ(Click(kSubCheckBoxID), 0);  // off: the sub code empties
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("bc.mainCodecb"), "1");
  EXPECT_EQ(Setting("bc.mainCode"), std::nullopt);
  EXPECT_EQ(Setting("bc.mainCode2"), std::nullopt);
  EXPECT_EQ(Setting("bc.subCodecb"), "0");
  EXPECT_EQ(Setting("bc.subCode"), std::nullopt);
  EXPECT_EQ(Setting("bc.subCode2"), std::nullopt);
}

// The written code stops after 32 bytes of the target encoding, or earlier at the first character
// that encoding cannot hold.
TEST_F(SettingsSyncTest, OnlyTheFirst32CharactersAndBytesAreWritten) {
  ASSERT_EQ(Start(), 0);
  const std::string code32 = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  struct Case {
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {code32 + " ", code32},
      {code32 + "XYZ", code32},
      // Mac Roman holds the e-acute in one byte; the snowman ends the code.
      {"caf\xC3\xA9-\xE2\x98\x83-tail", "caf\x8E-"},
  };
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  for (const Case& c : cases) {
    SetText(kMainCodeID, c.field);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Setting("bc.mainCode"), device::PlainHexForm(c.written)) << c.field;
    EXPECT_EQ(Setting("bc.mainCode2"), device::SpoolKeyedBase64Form(c.written, SpoolTime())) << c.field;
  }
}

// The first write makes the spool time, and the second reuses it, so the keyed form comes out the
// same.
TEST_F(SettingsSyncTest, SpoolTimeIsMadeOnceAndReused) {
  ASSERT_EQ(Start(), 0);
  EnterCodes("ABC", "");
  ASSERT_EQ(Write(), 0);
  const auto spool_time = Setting("spoolTime");
  const auto keyed = Setting("bc.mainCode2");
  ASSERT_TRUE(spool_time && keyed);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("spoolTime"), spool_time);
  EXPECT_EQ(Setting("bc.mainCode2"), keyed);

  // A spool-time text another pane made first keys the codes.
  const std::string other = "Tue, 5 Mar 2024 14:07:09 +0900";
  // Replacing the stored text between writes makes the next write key the code with it instead of
  // making a new spool time.
  settings()[std::string(device::kSpoolTimeKey)] = device::PlainHexForm(other);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(SpoolTime(), other);
  EXPECT_EQ(Setting("bc.mainCode2"), device::SpoolKeyedBase64Form("ABC", other));
}

// Hex values are decoded from Mac Roman into UTF-8 fields, and each checked box enables its field.
TEST_F(SettingsSyncTest, CodesComeBackFromTheSettings) {
  SetSetting("bc.mainCodecb", "1");
  SetSetting("bc.mainCode", "414243");
  SetSetting("bc.subCodecb", "1");
  SetSetting("bc.subCode", "8E");  // e-acute in Mac Roman
  ASSERT_EQ(Start(), 0);
  EXPECT_TRUE(On(kMainCheckBoxID));
  EXPECT_EQ(Text(kMainCodeID), "ABC");
  EXPECT_TRUE(On(kSubCheckBoxID));
  EXPECT_EQ(Text(kSubCodeID), "\xC3\xA9");
  EXPECT_TRUE(Enabled(kMainCodeID));
  EXPECT_TRUE(Enabled(kSubCheckBoxID));
  EXPECT_TRUE(Enabled(kSubCodeID));
}

TEST_F(SettingsSyncTest, UncheckedMainCodeEmptiesBothCodesAndDimsTheSubCode) {
  struct Case {
    const char* main_cb;
    const char* sub_cb;
    bool sub_on;
  };
  // The sub code shows only when both boxes are on; with the main box off both fields are empty
  // and the sub check box is dimmed, whatever bc.subCodecb says.
  for (const Case& c : {Case{"1", "1", true}, Case{"0", "1", false}, Case{"1", "0", false}}) {
    SetSetting("bc.mainCodecb", c.main_cb);
    SetSetting("bc.mainCode", "414243");
    SetSetting("bc.subCodecb", c.sub_cb);
    SetSetting("bc.subCode", "444546");
    ASSERT_EQ(Start(), 0);
    const bool main_on = std::string(c.main_cb) == "1";
    SCOPED_TRACE(std::string("mainCodecb ") + c.main_cb + ", subCodecb " + c.sub_cb);
    EXPECT_EQ(On(kMainCheckBoxID), main_on);
    EXPECT_EQ(Text(kMainCodeID), main_on ? "ABC" : "");
    EXPECT_EQ(Enabled(kMainCodeID), main_on);
    EXPECT_EQ(On(kSubCheckBoxID), c.sub_on);
    EXPECT_EQ(Enabled(kSubCheckBoxID), main_on);
    EXPECT_EQ(Text(kSubCodeID), c.sub_on ? "DEF" : "");
    EXPECT_EQ(Enabled(kSubCodeID), c.sub_on);
    // Stop between cases, so each Start reads that case's settings.
    Stop();
  }
}

TEST_F(SettingsSyncTest, ForeignCodeValuesGiveEmptyFields) {
  // An empty value, a non-ASCII value and a value that mixes both all give an empty field rather
  // than an error.
  for (const char* value : {"", "\xC3\xA9", "4142\xC3\xA9"}) {
    SetSetting("bc.mainCodecb", "1");
    SetSetting("bc.mainCode", value);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(Text(kMainCodeID), "") << value;
    Stop();
  }
  // Digits that are not hex read as zero bits, and the code ends at the first zero byte.
  SetSetting("bc.mainCode", "41ZZ42");
  ASSERT_EQ(Start(), 0);
  // "41ZZ42" keeps only the "A", since the invalid digits make a zero byte that ends the code.
  EXPECT_EQ(Text(kMainCodeID), "A");
}

// A hold value of "1" in the settings locks the codes just as clicking the button does.
TEST_F(SettingsSyncTest, HoldButtonFromTheSettingsLocksTheCodes) {
  SetSetting("bc.holdButton", "1");
  SetSetting("bc.mainCodecb", "1");
  SetSetting("bc.mainCode", "414243");
  ASSERT_EQ(Start(), 0);
  EXPECT_TRUE(On(kHoldButtonID));
  EXPECT_EQ(Control(kHoldButtonID)->content().iconRef.type, pf::kLockedIcon);
  for (std::int32_t id : {kMainCheckBoxID, kMainCodeID, kSubCheckBoxID, kSubCodeID})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Text(kMainCodeID), "ABC");

  // The ticket's hold value stays when a later reading finds no key.
  settings().erase(Key("bc.holdButton"));
  ASSERT_EQ(Read(), 0);
  EXPECT_TRUE(On(kHoldButtonID));
  SetSetting("bc.holdButton", "0");
  ASSERT_EQ(Read(), 0);
  EXPECT_FALSE(On(kHoldButtonID));
  EXPECT_EQ(Control(kHoldButtonID)->content().iconRef.type, pf::kUnlockedIcon);
  EXPECT_TRUE(Enabled(kMainCheckBoxID));
  EXPECT_TRUE(Enabled(kMainCodeID));
  EXPECT_TRUE(Enabled(kSubCheckBoxID));
  // Unlocked, the sub code stays dim because bc.subCodecb was never set.
  EXPECT_FALSE(Enabled(kSubCodeID));
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("bc.holdButton"), "0");
}

TEST_F(SettingsSyncTest, OtherDirectionsAndMissingArgumentsChangeNothing) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  SetText(kMainCodeID, "ABC");
  const pf::PPDDictionary before = settings();
  // A direction value of 2 returns 0 yet changes neither the settings nor the field.
  EXPECT_EQ(Operations().sync(raw_context(), &session(), 2), 0);
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(Text(kMainCodeID), "ABC");
  // A missing context and a missing session both give kPaneSyncNoContext, not the kPaneNoContext
  // that the other operations return.
  EXPECT_EQ(Operations().sync(nullptr, &session(), kSyncControlsToSettings), kPaneSyncNoContext);
  EXPECT_EQ(Operations().sync(raw_context(), nullptr, kSyncControlsToSettings), kPaneSyncNoContext);
  EXPECT_EQ(settings(), before);
}

}  // namespace
}  // namespace bctest
