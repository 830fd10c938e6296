// The byte forms of a field's text, and the facts of the login user the pane asks the system.
#include <gtest/gtest.h>

#include "framework/controls.h"
#include "framework/text_forms.h"
#include "job_control_fixture.h"
#include "platform/core/config.h"
#include "platform/user/login_user.h"
#include "platform/user/text_input.h"

namespace jctest {
namespace {

using namespace vantorel;
using pf::TextEncoding;

// Tests that set a system encoding through UseSampleConfig rely on TearDown to restore an empty
// config, so the setting does not carry into later tests.
class ByteFormsTest : public testing::Test {
 protected:
  void UseSystemEncoding(const char* name) { UseSampleConfig(std::string("system-encoding = ") + name); }
  void TearDown() override { pf::SetDeploymentConfig(pf::Config{}); }
};

TEST_F(ByteFormsTest, LimitsCountCharactersAndNeverSplitOne) {
  // The limit counts bytes, and a character whose bytes would cross it is dropped whole.
  EXPECT_EQ(EncodeLimited("abcdef", TextEncoding::UTF8, 4, Unconvertible::kStop), "abcd");
  // Four characters, but the fourth would need bytes 4 to 6: it is left out whole.
  EXPECT_EQ(EncodeLimited("abc\xE2\x82\xAC", TextEncoding::UTF8, 4, Unconvertible::kStop), "abc");
  // The result stops at four bytes under a limit of five, so the third character's bytes do not
  // fit whole.
  EXPECT_EQ(EncodeLimited("日本語", TextEncoding::MacJapanese, 5, Unconvertible::kStop), "\x93\xFA\x96\x7B");
  // Empty input and a zero limit both give empty output.
  EXPECT_EQ(EncodeLimited("", TextEncoding::MacRoman, 8, Unconvertible::kStop), "");
  EXPECT_EQ(EncodeLimited("abc", TextEncoding::MacRoman, 0, Unconvertible::kStop), "");
}

TEST_F(ByteFormsTest, UnconvertibleCharactersStopOrBecomeSpaces) {
  // kStop ends the output at the first character the encoding lacks; kSpace puts a space in its
  // place and goes on.
  EXPECT_EQ(EncodeLimited("a日b", TextEncoding::MacRoman, 32, Unconvertible::kStop), "a");
  EXPECT_EQ(EncodeLimited("a日b", TextEncoding::MacRoman, 32, Unconvertible::kSpace), "a b");
  // Bytes that are not UTF-8 count as characters no encoding holds.
  EXPECT_EQ(EncodeLimited("a\xFF" "b", TextEncoding::UTF8, 32, Unconvertible::kSpace), "a b");
  EXPECT_EQ(Utf8Bytes("a\xFF" "b", 32, Unconvertible::kStop), "a");
}

TEST_F(ByteFormsTest, SystemBytesFallBackToMacJapaneseOnlyWhenNothingConverts) {
  UseSystemEncoding("mac-roman");
  // None of the characters exist in mac-roman, so the whole text is encoded in MacJapanese; in the
  // next case "a" converts, so no fallback happens and the output stops at the unconvertible
  // character.
  EXPECT_EQ(SystemBytesWithFallback("日本", 32), "\x93\xFA\x96\x7B");
  EXPECT_EQ(SystemBytesWithFallback("a日本", 32), "a");
  // Nothing converts to mac-roman, so the fallback runs, and the emoji, which MacJapanese lacks
  // either, becomes a space there.
  EXPECT_EQ(SystemBytesWithFallback("😀日", 32), " \x93\xFA");
  // é converts to one byte and the emoji becomes a space.
  EXPECT_EQ(SystemBytesWithSpaces("é😀", 32), "\x8E ");
}

TEST_F(ByteFormsTest, Latin1BytesUseTheSystemBytesOnCJKSystems) {
  for (const char* cjk : {"mac-japanese", "mac-korean", "mac-chinese-trad", "mac-chinese-simp"}) {
    UseSystemEncoding(cjk);
    EXPECT_TRUE(IsCJKEncoding(pf::SystemEncoding())) << cjk;
    EXPECT_EQ(Latin1Bytes("ab", 32), SystemBytesWithFallback("ab", 32)) << cjk;
  }
  UseSystemEncoding("mac-japanese");
  // é has no Shift_JIS form: nothing converts, and the fallback puts a space for it.
  EXPECT_EQ(Latin1Bytes("é日", 32), " \x93\xFA");
  UseSystemEncoding("mac-roman");
  // On mac-roman, é and € each give one byte and 日 becomes a space.
  EXPECT_EQ(Latin1Bytes("é€日", 32), "\xE9\x80 ");
}

TEST_F(ByteFormsTest, WholeBytesOrNothing) {
  // Instead of shortening, the result is nullopt when any character cannot be encoded or the bytes
  // exceed the limit (four bytes against three).
  EXPECT_EQ(WholeBytes("Café", TextEncoding::WindowsLatin1, 1530), "Caf\xE9");
  EXPECT_EQ(WholeBytes("日", TextEncoding::WindowsLatin1, 1530), std::nullopt);
  EXPECT_EQ(WholeBytes("abcd", TextEncoding::UTF8, 3), std::nullopt);
}

TEST_F(ByteFormsTest, CleaningAndPadding) {
  // Control bytes, newline and the double quote become spaces; tab and 0x7F are kept, and high
  // bytes pass through unchanged.
  EXPECT_EQ(CleanedBytes("a\x01\t\n\x1F\"\x7F" "b"), "a \t   \x7F" "b");
  EXPECT_EQ(CleanedBytes("\xE9\x80"), "\xE9\x80");
  // Zeros are added on the left up to five digits; empty stays empty, and longer strings are left
  // as they are.
  const std::pair<const char*, const char*> padding[] = {
      {"7", "00007"}, {"42", "00042"}, {"123", "00123"}, {"1234", "01234"}, {"12345", "12345"}, {"", ""},
      {"123456789", "123456789"}};
  for (const auto& [digits, padded] : padding) EXPECT_EQ(PaddedDigits(digits), padded) << digits;
}

TEST_F(ByteFormsTest, SystemTextOfBytesThatDoNotDecodeIsEmpty) {
  UseSystemEncoding("utf-8");
  // Bytes that do not decode in the system encoding give an empty string, not partial text.
  EXPECT_EQ(SystemText("\xFF"), "");
  EXPECT_EQ(SystemText("ok"), "ok");
}

TEST(DigitFieldRule, AcceptsDigitsBelowTheLimitAndEditingKeysAlways) {
  // A digit is taken only while the length is below the limit (7 of 8 yes, 8 of 8 no). The four
  // editing keys are taken even at the limit, and the other keys, 0x1E among them, are refused
  // even in an empty field.
  EXPECT_TRUE(DigitFieldAcceptsKey('5', 7, 8));
  EXPECT_FALSE(DigitFieldAcceptsKey('5', 8, 8));
  for (char editing : {kBackspaceKey, kLeftArrowKey, kRightArrowKey, kForwardDeleteKey})
    EXPECT_TRUE(DigitFieldAcceptsKey(editing, 8, 8)) << int(editing);
  for (char other : {'a', ' ', '\t', '\r', '-', '\x1E'}) EXPECT_FALSE(DigitFieldAcceptsKey(other, 0, 8)) << int(other);
}

TEST(LoginUser, FullNameIsTheFirstGecosField) {
  // The text before the first comma; nullopt when that field is empty or only blank. Bytes that
  // are not UTF-8 are read as Latin-1.
  EXPECT_EQ(pf::FullNameFromGecos("Ada Lovelace,Room 12,555-0100,"), "Ada Lovelace");
  EXPECT_EQ(pf::FullNameFromGecos("Grace Hopper"), "Grace Hopper");
  EXPECT_EQ(pf::FullNameFromGecos(",Room 12"), std::nullopt);
  EXPECT_EQ(pf::FullNameFromGecos(" "), std::nullopt);
  EXPECT_EQ(pf::FullNameFromGecos("Jos\xE9"), "José");  // an old Latin-1 user database
}

TEST(TextInput, LanguageFromTheSettingOrTheLocale) {
  // The lowercased part before "_" or "-"; the "C" locale gives "en".
  EXPECT_EQ(pf::TextInputLanguageFromName("ja_JP.UTF-8"), "ja");
  EXPECT_EQ(pf::TextInputLanguageFromName("JA"), "ja");
  EXPECT_EQ(pf::TextInputLanguageFromName("en-US"), "en");
  EXPECT_EQ(pf::TextInputLanguageFromName("C"), "en");
  UseSampleConfig("text-input-language = ja");
  EXPECT_EQ(pf::CurrentTextInputLanguage(), "ja");
  // A plain TEST has no TearDown, so the config is reset here by hand.
  pf::SetDeploymentConfig(pf::Config{});
}

}  // namespace
}  // namespace jctest
