// The watermark text forms, the colours and the angle rule, as the back end reads them.
#include <gtest/gtest.h>

#include <string>

#include "panes/watermarks/watermark_forms.h"
#include "platform/core/config.h"

namespace {

using namespace vantorel::watermarks;

TEST(WatermarkFormsTest, TextFormsBothWays) {
  struct Case {
    const char* text;
    const char* utf16;
  };
  const Case cases[] = {
      {"abc", "006100620063"}, {"", "0020"}, {"é€", "00E920AC"}, {"\xF0\x9F\x98\x80", "D83DDE00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16HexForm(c.text), c.utf16) << c.text;
    if (*c.text) {
      EXPECT_EQ(ReadUtf16HexForm(c.utf16), c.text);
    }
  }
  EXPECT_EQ(ByteHexForm("abc"), "616263");
  EXPECT_EQ(ByteHexForm(""), "20");
  EXPECT_EQ(ReadByteHexForm("616263"), "abc");
  EXPECT_FALSE(Utf16HexForm("\xFF"));         // not UTF-8
  EXPECT_FALSE(ReadUtf16HexForm("D83D"));     // half a surrogate pair
  EXPECT_FALSE(ReadUtf16HexForm("00610"));    // not whole code units
  EXPECT_FALSE(ReadByteHexForm("6G"));
}

TEST(WatermarkFormsTest, LongTextsAreCutAtTheDigitLimitOnAWholeCharacter) {
  EXPECT_EQ(Utf16HexForm(std::string(100, 'a'))->size(), 63u * 4);
  EXPECT_EQ(ByteHexForm(std::string(200, 'a')).size(), 127u * 2);
  // 62 letters and then an emoji: its two code units would pass the limit, so it goes whole.
  const std::string text = std::string(62, 'a') + "\xF0\x9F\x98\x80";
  EXPECT_EQ(Utf16HexForm(text)->size(), 62u * 4);
}

// The byte form ends on a whole character of the system encoding, so that the device gets a
// valid sequence and the text reads back; an 'a' in front shifts the cut by one byte.
TEST(WatermarkFormsTest, TheByteFormIsCutOnAWholeCharacterOfTheSystemEncoding) {
  struct Case {
    const char* encoding;
    const char* character;  // two bytes in that encoding
  };
  for (const Case& c : {Case{"utf-8", "\u00e9"}, Case{"mac-japanese", "\u3042"}, Case{"mac-korean", "\ud55c"}}) {
    std::string error;
    auto config = pf::Config::Parse(std::string("system-encoding = ") + c.encoding + "\n", &error);
    ASSERT_TRUE(config) << error;
    pf::SetDeploymentConfig(std::move(*config));
    for (const std::string& lead : {std::string(), std::string("a")}) {
      SCOPED_TRACE(std::string(c.encoding) + " " + lead);
      std::string text = lead, kept = lead;
      for (int i = 0; i < 64; ++i) text += c.character;
      for (int i = 0; i < 63; ++i) kept += c.character;
      const std::optional<std::string> form = TextForm(text, false);
      ASSERT_TRUE(form);
      EXPECT_EQ(TextOfForm(*form, false), kept);
    }
  }
  pf::SetDeploymentConfig(pf::Config{});
}

TEST(WatermarkFormsTest, ColoursAndAngles) {
  EXPECT_EQ(CustomColorText({1, 2, 3}), "00001:00002:00003");
  EXPECT_EQ(CustomColorText({65535, 0, 34020}), "65535:00000:34020");
  EXPECT_EQ(ReadCustomColorText("00001:00002:00003"), (RGBColor16{1, 2, 3}));
  EXPECT_FALSE(ReadCustomColorText("1:2"));
  EXPECT_FALSE(ReadCustomColorText(""));
  EXPECT_EQ(PreviewColor(1), (RGBColor16{0, 0, 0}));
  EXPECT_EQ(PreviewColor(8), (RGBColor16{34020, 34020, 34020}));
  EXPECT_EQ(PreviewColor(0), (RGBColor16{65535, 0, 0}));
  EXPECT_EQ(PreviewColor(12), (RGBColor16{65535, 0, 0}));
  EXPECT_EQ(AngleDegrees(9), 45);
  EXPECT_EQ(AngleSlider(45), 9);
  EXPECT_EQ(AngleSlider(47), 9);
}

}  // namespace
