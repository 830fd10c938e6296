// The saved color settings: the field forms at their limits, the lock restoring once, the
// release and model check, and the layouts that never restore.
#include <gtest/gtest.h>

#include "color_fixture.h"

namespace colortest {
namespace {

using namespace vantorel;
using color::ConvertInteger;
using color::ConvertNumString;

TEST(SavedFieldTest, NumbersAreWrittenAndReadAtTheirLimits) {
  struct Case {
    std::size_t offset, width;
    std::int32_t value;
    const char* written;  // the buffer afterwards
  };
  // A buffer of 5 bytes: four characters and the terminating zero.
  const Case cases[] = {
      {0, 2, 123, "23FF"}, {0, 4, 7, "0007"}, {1, 2, -1, "FFFF"}, {3, 1, 5, "FFF5"},
      {2, 3, 1, "FFFF"},  // offset + width reaches the length: nothing
      {0, 5, 1, "FFFF"},  // too wide: nothing
      {0, 0, 1, "FFFF"},  // too narrow: nothing
  };
  for (const Case& c : cases) {
    char buffer[5] = "FFFF";
    ConvertNumString(buffer, sizeof buffer, c.offset, c.width, c.value);
    EXPECT_STREQ(buffer, c.written) << c.offset << "/" << c.width << "/" << c.value;
  }
  EXPECT_EQ(ConvertInteger("0360F", 5, 0, 4), 360);
  EXPECT_EQ(ConvertInteger("F7", 3, 0, 2), -1);
  EXPECT_EQ(ConvertInteger("12", 2, 0, 2), -1);  // offset + width reaches the length
  EXPECT_EQ(ConvertInteger("12345", 6, 0, 5), -1);
  EXPECT_EQ(ConvertInteger(nullptr, 6, 0, 2), -1);
}

class SavedSettingsTest : public ColorPaneTest {
 protected:
  std::string Saved() {
    const auto value = Pref("Color Settings");
    return value && value->AsString() ? *value->AsString() : std::string{};
  }
  void SetSaved(const std::string& text) { SetPref("Color Settings", pf::Value(text)); }
};

TEST_F(SavedSettingsTest, ALockedSettingIsRestoredOnceThenTheTicketRules) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  ASSERT_EQ(Click(kLock), 0);
  Select(kColorMode, 2);
  ASSERT_EQ(CloseAndRestart(), 0);
  EXPECT_EQ(Value(kLock), 1);
  EXPECT_EQ(Value(kColorMode), 2);
  // The override acted once: the next reading takes the ticket (which holds the default).
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(Value(kColorMode), 1);
}

TEST_F(SavedSettingsTest, AnUnlockedSaveRestoresOnlyTheLock) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  Select(kColorMode, 2);
  ASSERT_EQ(CloseAndRestart(), 0);
  EXPECT_EQ(Saved().substr(0, 6), "000002");  // written even though unlocked
  EXPECT_EQ(Value(kLock), 0);
  EXPECT_EQ(Value(kColorMode), 1);
}

TEST_F(SavedSettingsTest, HueSaturationAndBrightnessAreStoredWithTheirOffsets) {
  ASSERT_EQ(StartOn("orvex-sample.ppd"), 0);
  std::string text(99, 'F');
  text.replace(0, 2, "01");
  text.replace(30, 18, "01" "0000" "0100" "0050" "0003");  // on, hue, saturation, brightness, tint
  SetSaved(text);
  Stop();
  ASSERT_EQ(Start(Operations(false)), 0);
  EXPECT_EQ(pane().adjustment.on, 1);
  EXPECT_EQ(pane().adjustment.hue, -180);
  EXPECT_EQ(pane().adjustment.saturation, 50);
  EXPECT_EQ(pane().adjustment.brightness, 0);
  EXPECT_EQ(pane().adjustment.tint, 3);
  EXPECT_EQ(Saved(), text);  // nothing rewrote it before Close
  EXPECT_EQ(color::SavedSettingsText(pane()).substr(30, 18), "010000010000500003");
}

TEST_F(SavedSettingsTest, AnotherReleaseOrModelRemovesTheSavedSettings) {
  struct Case {
    const char* ppd;
    const char* release;
    const char* model;
  };
  const Case cases[] = {
      {"talvic-extended.ppd", "1.00", "Talvic TC-5070"},  // orvex's release read by talvic
      {"orvex-sample.ppd", "1.01", "Orvex MX-4170"},
      {"orvex-sample.ppd", "1.00", "Orvex MX-9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ppd) + " " + c.release + " " + c.model);
    OpenSession(c.ppd);
    SetPref("Model Name", pf::Value(c.model));
    SetPref("Release Number Color", pf::Value(c.release));
    SetSaved("01" + std::string(97, 'F'));
    ASSERT_EQ(Start(Operations(std::string(c.ppd).starts_with("talvic"))), 0);
    EXPECT_FALSE(Pref("Color Settings"));
    EXPECT_EQ(Value(kLock), 0);
    Stop();
  }
}

TEST_F(SavedSettingsTest, TheStandardLayoutSavesButNeverRestores) {
  ASSERT_EQ(StartOn("talvic-standard.ppd"), 0);
  Select(kColorMode, 2);
  ASSERT_EQ(CloseAndRestart(), 0);
  EXPECT_EQ(Saved().substr(4, 2), "02");
  EXPECT_EQ(Saved().substr(48), std::string(51, 'F'));  // talvic ends at offset 48
  std::string locked = Saved();
  locked.replace(0, 2, "01");
  SetSaved(locked);
  Stop();
  ASSERT_EQ(Start(Operations(true)), 0);
  EXPECT_EQ(Value(kColorMode), 1);
}

}  // namespace
}  // namespace colortest
