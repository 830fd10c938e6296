/*
 * Checks conversion between UTF-8 and the supported legacy encodings. EncodeText and DecodeText
 * must be exact inverses on sample text, and must return nullopt for anything they cannot map or
 * that is invalid in the source encoding. Name lookup, the locale-based choice of a system
 * encoding, and the deployment setting that overrides it are checked too. SystemEncodingTest saves
 * and restores LC_ALL and the deployment configuration because both are shared by the whole
 * process.
 */
#include "platform/core/text_encoding.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/core/config.h"

namespace pf {
namespace {

// One sample per encoding: utf8 is the text and bytes is its exact form in that encoding, checked
// in both directions.
struct RoundTrip {
  TextEncoding encoding;
  std::string utf8;
  std::string bytes;
};

// gtest calls this to print a failing parameter, so a failure shows the encoding name instead of
// raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << TextEncodingName(c.encoding); }

// Dashes become underscores because gtest allows only letters, digits and underscores in parameter
// test names.
std::string RoundTripName(const testing::TestParamInfo<RoundTrip>& info) {
  std::string name(TextEncodingName(info.param.encoding));
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

class TextEncodingRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(TextEncodingRoundTrip, EncodesAndDecodesExactly) {
  const auto& c = GetParam();
  EXPECT_EQ(EncodeText(c.utf8, c.encoding), c.bytes);
  EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextEncodingRoundTrip,
    testing::Values(RoundTrip{TextEncoding::ASCII, "Job ~\\ 42", "Job ~\\ 42"},
                    RoundTrip{TextEncoding::UTF8, "caf\xC3\xA9 \xE6\x97\xA5", "caf\xC3\xA9 \xE6\x97\xA5"},
                    RoundTrip{TextEncoding::MacRoman, "\xC3\xA9 \xE2\x82\xAC", "\x8E \xDB"},        // é €
                    RoundTrip{TextEncoding::WindowsLatin1, "\xC3\xA9 \xE2\x82\xAC", "\xE9 \x80"},  // é €
                    RoundTrip{TextEncoding::ISOLatin1, "\xC3\xA9", "\xE9"},
                    // 日本語, and ASCII backslash and tilde unchanged
                    RoundTrip{TextEncoding::MacJapanese, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \\~",
                              "\x93\xFA\x96\x7B\x8C\xEA \\~"},
                    RoundTrip{TextEncoding::MacKorean, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",  // 한국어
                              "\xC7\xD1\xB1\xB9\xBE\xEE"},
                    RoundTrip{TextEncoding::MacChineseTrad, "\xE4\xB8\xAD\xE6\x96\x87\xE7\xB9\x81\xE9\xAB\x94",
                              "\xA4\xA4\xA4\xE5\xC1\x63\xC5\xE9"},  // 中文繁體
                    RoundTrip{TextEncoding::MacChineseSimp, "\xE4\xB8\xAD\xE6\x96\x87\xE7\xAE\x80\xE4\xBD\x93",
                              "\xD6\xD0\xCE\xC4\xBC\xF2\xCC\xE5"}),  // 中文简体
    RoundTripName);

struct Rejection {
  TextEncoding encoding;
  std::string input;
  const char* why;
};

TEST(TextEncodingTest, EncodeRejectsUnmappableCharactersAndBadUtf8) {
  const Rejection cases[] = {
      {TextEncoding::ASCII, "\xC3\xA9", "é is not ASCII"},
      {TextEncoding::MacRoman, "\xE6\x97\xA5", "日 has no Mac Roman byte"},
      {TextEncoding::WindowsLatin1, "\xE6\x97\xA5", "日 has no code page 1252 byte"},
      {TextEncoding::ISOLatin1, "\xE2\x82\xAC", "€ is not in ISO Latin-1"},
      {TextEncoding::MacJapanese, "\xED\x95\x9C", "한 is not in Shift_JIS"},
      {TextEncoding::MacKorean, "\xE0\xB9\x84", "a Thai letter is not in CP949"},
      {TextEncoding::MacChineseTrad, "\xE7\xAE\x80", "简 is not in Big5"},
      {TextEncoding::MacChineseSimp, "\xE9\xAB\x94", "體 is not in GB2312"},
      {TextEncoding::MacRoman, "ab\xC3", "truncated UTF-8"},
      {TextEncoding::UTF8, "\xC0\x80", "overlong UTF-8"},
      {TextEncoding::UTF8, "\xED\xA0\x80", "UTF-8 surrogate"},
      {TextEncoding::MacJapanese, "\xF4\x90\x80\x80", "beyond U+10FFFF"},
  };
  // Each input must be refused as a whole, with no partial result. That applies both to characters
  // the target lacks and to input that is not valid UTF-8.
  for (const auto& c : cases) EXPECT_EQ(EncodeText(c.input, c.encoding), std::nullopt) << c.why;
}

TEST(TextEncodingTest, DecodeRejectsBytesInvalidInTheEncoding) {
  const Rejection cases[] = {
      {TextEncoding::ASCII, "caf\xE9", "ASCII has no byte 0xE9"},
      {TextEncoding::UTF8, "\xFF", "not UTF-8"},
      {TextEncoding::WindowsLatin1, "\x81", "undefined in code page 1252"},
      {TextEncoding::MacJapanese, "\x93", "truncated double-byte character"},
      {TextEncoding::MacKorean, "\xC7", "truncated double-byte character"},
      {TextEncoding::MacChineseTrad, "\xA4", "truncated double-byte character"},
      {TextEncoding::MacChineseSimp, "\xD6", "truncated double-byte character"},
  };
  // For the double-byte encodings, a lead byte with nothing after it must fail rather than be
  // dropped or read past the end.
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.input, c.encoding), std::nullopt) << c.why;
}

TEST(TextEncodingTest, NamesRoundTrip) {
  for (auto encoding : {TextEncoding::ASCII, TextEncoding::UTF8, TextEncoding::MacRoman, TextEncoding::WindowsLatin1,
                        TextEncoding::ISOLatin1, TextEncoding::MacJapanese, TextEncoding::MacKorean,
                        TextEncoding::MacChineseTrad, TextEncoding::MacChineseSimp}) {
    // Every encoding's own name must map back to it. The lines below show that lookup ignores case
    // but accepts no other common spelling as an alias.
    EXPECT_EQ(TextEncodingFromName(TextEncodingName(encoding)), encoding);
  }
  EXPECT_EQ(TextEncodingFromName("Mac-Japanese"), TextEncoding::MacJapanese);
  EXPECT_EQ(TextEncodingFromName("shift_jis"), std::nullopt);
}

TEST(TextEncodingTest, SystemEncodingFollowsTheLocaleLanguage) {
  const std::pair<const char*, TextEncoding> cases[] = {
      {"ja_JP.UTF-8", TextEncoding::MacJapanese},    {"ko_KR.UTF-8", TextEncoding::MacKorean},
      {"zh_TW.UTF-8", TextEncoding::MacChineseTrad}, {"zh_HK", TextEncoding::MacChineseTrad},
      {"zh_CN.GB2312", TextEncoding::MacChineseSimp}, {"zh", TextEncoding::MacChineseSimp},
      {"de_DE@euro", TextEncoding::MacRoman},         {"C", TextEncoding::MacRoman},
      {"", TextEncoding::MacRoman},                   {"jav_ID", TextEncoding::MacRoman},
  };
  // Only the language decides. "zh_TW" and "zh_HK" give traditional Chinese and other "zh" forms
  // give simplified. "jav_ID" stays Mac Roman, so "ja" must match the whole language code, not a
  // prefix. Empty, "C" and unmatched languages fall back to Mac Roman.
  for (const auto& [locale, expected] : cases) EXPECT_EQ(SystemEncodingForLocale(locale), expected) << locale;
}

// Changes the environment and deployment configuration for one test and restores them.
class SystemEncodingTest : public testing::Test {
 protected:
  void SetUp() override {
    // LC_ALL may be unset. saved_lc_all_ then stays empty, and TearDown unsets the variable again
    // instead of setting it to an empty value.
    if (const char* value = getenv("LC_ALL")) saved_lc_all_ = value;
    saved_config_ = DeploymentConfig();
  }
  void TearDown() override {
    if (saved_lc_all_) {
      setenv("LC_ALL", saved_lc_all_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    SetDeploymentConfig(saved_config_);
  }

 private:
  std::optional<std::string> saved_lc_all_;
  Config saved_config_;
};

TEST_F(SystemEncodingTest, ConfigurationOverridesLocale) {
  // Under POSIX, LC_ALL outranks LANG and the other LC_ variables, so the locale rule sees Korean
  // whatever else the environment holds.
  setenv("LC_ALL", "ko_KR.UTF-8", 1);
  SetDeploymentConfig(Config{});
  EXPECT_EQ(SystemEncoding(), TextEncoding::MacKorean);

  Config config;
  config.Set("system-encoding", "mac-japanese");
  // A known system-encoding name takes precedence over the locale.
  SetDeploymentConfig(config);
  EXPECT_EQ(SystemEncoding(), TextEncoding::MacJapanese);

  config.Set("system-encoding", "klingon");  // unknown names leave the locale rule in charge
  SetDeploymentConfig(config);
  EXPECT_EQ(SystemEncoding(), TextEncoding::MacKorean);
}

}  // namespace
}  // namespace pf
