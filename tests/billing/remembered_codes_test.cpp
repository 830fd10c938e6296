// The codes remembered per user and printer queue: saved at Close, brought back once when the
// hold button was on, and reset when the printer's model or the store's release changes.
#include <filesystem>
#include <string>

#include "billing_fixture.h"
#include "panes/billing/billing_code_pane.h"

namespace bctest {
namespace {

using namespace vantorel;

// The tests compare the pane's remembered store, through Pref and SetPref, with the print
// settings, through Setting and SetSetting.
class RememberedCodesTest : public BillingCodePaneTest {
 protected:
  // Both codes entered and held, then the pane closed and started again on settings that
  // hold other codes.
  void HoldCodesAndRestartOnOtherSettings() {
    // Empty settings mean the first Start reads no codes, so the typed codes are the only ones.
    settings().clear();
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(Click(kMainCheckBoxID), 0);
    SetText(kMainCodeID, "M-100");
    ASSERT_EQ(Click(kSubCheckBoxID), 0);
    SetText(kSubCodeID, "S-200");
    ASSERT_EQ(Click(kHoldButtonID), 0);
    // These settings disagree with the typed codes on purpose, so the restart shows which source
    // wins.
    SetSetting("bc.holdButton", "0");
    SetSetting("bc.mainCodecb", "1");
    SetSetting("bc.mainCode", "4F54484552");  // OTHER
    SetSetting("bc.subCodecb", "0");
    // The close inside CloseAndRestart saves the typed codes and the hold before the new pane
    // reads these settings.
    ASSERT_EQ(CloseAndRestart(), 0);
  }
};

// The first Start on a queue writes the model name, the store's release and two unchecked boxes,
// but no codes, no hold value and no Printer URL.
TEST_F(RememberedCodesTest, FirstUseOfAQueueMakesTheStore) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Pref("Model Name"), pf::Value("Orvex MX-4170"));
  EXPECT_EQ(Pref("Release Number Secure"), pf::Value("1.00"));
  EXPECT_EQ(Pref("Main Code CheckBox"), pf::Value(false));
  EXPECT_EQ(Pref("Sub Code CheckBox"), pf::Value(false));
  for (const char* key : {"Main Code", "Sub Code", "hold button BillingCode", "Printer URL"})
    EXPECT_FALSE(Pref(key)) << key;
}

// Close stores the codes as typed, not in hex; the unchecked sub code is stored as an empty string
// rather than left out.
TEST_F(RememberedCodesTest, CloseSavesTheCodesAsTypedInAPrivateFile) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  SetText(kMainCodeID, "M-100");
  ASSERT_EQ(Click(kHoldButtonID), 0);
  ASSERT_EQ(Operations().close(raw_context()), 0);
  EXPECT_EQ(Pref("Main Code CheckBox"), pf::Value(true));
  EXPECT_EQ(Pref("Main Code"), pf::Value("M-100"));
  EXPECT_EQ(Pref("Sub Code CheckBox"), pf::Value(false));
  EXPECT_EQ(Pref("Sub Code"), pf::Value(""));
  EXPECT_EQ(Pref("hold button BillingCode"), pf::Value(1));
  // The store is a plist named after the domain in the fixture's preference folder, and only its
  // owner may read or write it (mode 0600).
  const auto file = prefs_.path() / (Domain() + ".plist");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Turning the hold off and closing again stores 0 rather than removing the key.
  ASSERT_EQ(Click(kHoldButtonID), 0);
  ASSERT_EQ(Operations().close(raw_context()), 0);
  EXPECT_EQ(Pref("hold button BillingCode"), pf::Value(0));
}

// While held, the remembered codes override the settings and all four code controls are locked.
TEST_F(RememberedCodesTest, HeldCodesComeBackOnceOverTheSettings) {
  HoldCodesAndRestartOnOtherSettings();
  EXPECT_TRUE(On(kHoldButtonID));
  EXPECT_TRUE(On(kMainCheckBoxID));
  EXPECT_EQ(Text(kMainCodeID), "M-100");
  EXPECT_TRUE(On(kSubCheckBoxID));
  EXPECT_EQ(Text(kSubCodeID), "S-200");
  for (std::int32_t id : {kMainCheckBoxID, kMainCodeID, kSubCheckBoxID, kSubCodeID})
    EXPECT_FALSE(Enabled(id)) << id;

  // The next reading within the same pane takes the settings.
  ASSERT_EQ(Read(), 0);
  EXPECT_FALSE(On(kHoldButtonID));
  EXPECT_EQ(Text(kMainCodeID), "OTHER");
  EXPECT_FALSE(On(kSubCheckBoxID));
  EXPECT_EQ(Text(kSubCodeID), "");
}

// Without the hold, the remembered codes are ignored at restart and the settings' OTHER fills the
// field.
TEST_F(RememberedCodesTest, WithoutTheHoldTheSettingsRule) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Click(kMainCheckBoxID), 0);
  SetText(kMainCodeID, "M-100");
  SetSetting("bc.mainCodecb", "1");
  SetSetting("bc.mainCode", "4F54484552");
  ASSERT_EQ(CloseAndRestart(), 0);
  EXPECT_FALSE(On(kHoldButtonID));
  EXPECT_EQ(Text(kMainCodeID), "OTHER");
}

// The hold brings back the main check box from the store, but with no Main Code stored the field
// keeps its empty starting text instead of the settings' OTHER.
TEST_F(RememberedCodesTest, HoldWithoutARememberedMainCodeKeepsTheField) {
  ASSERT_EQ(Start(), 0);
  SetPref("hold button BillingCode", pf::Value(1));
  SetPref("Main Code CheckBox", pf::Value(true));
  SetPref("Main Code", std::nullopt);
  SetPref("Sub Code", std::nullopt);
  SetSetting("bc.mainCodecb", "0");
  SetSetting("bc.subCodecb", "0");
  SetSetting("bc.mainCode", "4F54484552");
  // Stop, then Start, so that the next initialize reads the edited store.
  Stop();
  ASSERT_EQ(Start(), 0);
  EXPECT_TRUE(On(kHoldButtonID));
  EXPECT_TRUE(On(kMainCheckBoxID));
  EXPECT_EQ(Text(kMainCodeID), "");  // the nib's empty field
}

TEST_F(RememberedCodesTest, AnotherModelOrReleaseResetsTheStore) {
  // One case has a stale Model Name and the other a stale Release Number Secure; either one resets
  // the store.
  for (const auto& [key, stale] : {std::pair<const char*, const char*>{"Model Name", "Orvex MX-2000"},
                                   std::pair<const char*, const char*>{"Release Number Secure", "0.99"}}) {
    HoldCodesAndRestartOnOtherSettings();
    // Closing first saves the held codes and the hold, so the reset has something to remove.
    ASSERT_EQ(Operations().close(raw_context()), 0);
    Stop();
    SetPref(key, pf::Value(stale));
    ASSERT_EQ(Start(), 0);
    SCOPED_TRACE(key);
    EXPECT_EQ(Pref("Model Name"), pf::Value("Orvex MX-4170"));
    EXPECT_EQ(Pref("Release Number Secure"), pf::Value("1.00"));
    EXPECT_FALSE(Pref("Main Code"));
    // After the reset the hold is off, so the main code comes from the settings.
    EXPECT_FALSE(Pref("Sub Code"));
    EXPECT_FALSE(Pref("hold button BillingCode"));
    EXPECT_EQ(Pref("Main Code CheckBox"), pf::Value(false));
    EXPECT_FALSE(On(kHoldButtonID));
    EXPECT_EQ(Text(kMainCodeID), "OTHER");  // from the settings
    Stop();
  }
}

// Secure Print keeps its values in the same store and resets them when "Printer URL" is not the
// device's URI: closing this pane, nor resetting its own values, must not touch them.
TEST_F(RememberedCodesTest, SecurePrintsRememberedValuesSurviveThisPane) {
  const std::pair<const char*, pf::Value> secure_print[] = {{"Printer URL", pf::Value("socket://127.0.0.1")},
                                                            {"Secure Print", pf::Value(true)},
                                                            {"Port Number", pf::Value("9443")},
                                                            {"hold button Secure", pf::Value(17)}};
  // Both a matching and a stale model name are tried, so a reset of this pane's values runs in one
  // case and not in the other.
  for (const char* stale_model : {"Orvex MX-4170", "Orvex MX-2000"}) {
    SCOPED_TRACE(stale_model);
    SetPref("Model Name", pf::Value(stale_model));
    SetPref("Release Number Secure", pf::Value("1.00"));
    // The other pane's keys go in before Start, so a model reset at Start runs with them already
    // in the store.
    for (const auto& [key, value] : secure_print) SetPref(key, value);
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(Click(kHoldButtonID), 0);
    ASSERT_EQ(Operations().close(raw_context()), 0);
    Stop();
    // Every one of those keys must come back unchanged after this pane's Start, hold and Close.
    for (const auto& [key, value] : secure_print) EXPECT_EQ(Pref(key), value) << key;
  }
}

}  // namespace
}  // namespace bctest
