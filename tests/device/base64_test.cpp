/*
 * Checks the Base64 encoder and decoder against OpenSSL's EVP_EncodeBlock output and against fixed
 * cases. It covers round trips for every length below 100, where decoding stops on a character
 * outside the alphabet, how the decoded length follows from the input, and what happens when the
 * output area is one byte too small. Sizes always come from Base64encode_len and Base64decode_len.
 * Both writers are expected to end their result with a zero byte.
 */
#include "device/base64.h"

#include <random>

#include <gtest/gtest.h>

#include "reference.h"

namespace device {
namespace {

using device_test::Bytes;

TEST(Base64, EncodingMatchesOpenSslAndDecodesBack) {
  // A fixed seed makes every run use the same data, so a failing length can be reproduced.
  std::mt19937 rng(11);
  for (std::size_t length = 0; length < 100; ++length) {
    const Bytes data = device_test::AsBytes(device_test::RandomBytes(rng, length, true));
    // The area is filled with 'x' so the check below can tell that the last byte is a zero the
    // encoder wrote and not a leftover.
    std::string text(Base64encode_len(length), 'x');
    const std::size_t written = Base64encode(text, data);
    EXPECT_EQ(written, Base64encode_len(length));  // the exact size: every character plus the zero byte
    ASSERT_EQ(text.back(), '\0');
    text.pop_back();
    ASSERT_EQ(text, device_test::ReferenceBase64(data)) << length;

    // The 0xAA fill makes the zero expected at decoded[n] one the decoder must have written.
    Bytes decoded(Base64decode_len(text), 0xAA);
    // Every four characters give three bytes, a started group counts whole, and one byte is added
    // for the zero. For example, 8 characters give 8 + 3 = 11, then 11 / 4 * 3 = 6, plus 1 makes
    // 7.
    ASSERT_EQ(decoded.size(), (text.size() + 3) / 4 * 3 + 1);
    const std::size_t n = Base64decode(decoded, text);
    EXPECT_EQ(n, length);
    EXPECT_EQ(decoded[n], 0);
    decoded.resize(n);
    EXPECT_EQ(decoded, data);
  }
}

struct DecodeCase {
  std::string text;
  std::string expected;
};

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
  const DecodeCase cases[] = {
      {"QUJD", "ABC"},
      {"QUI=", "AB"},
      {"QQ==", "A"},
      {"QUJDRA", "ABCD"},
      {"QUJDR", "ABC"},         // a single left-over character gives nothing
      {"Q", ""},
      {"", ""},
      {"QU*JD", "A"},           // only the part before the stray character
      {"QUJ DEF", "AB"},
      {"QUI=QUJD", "AB"},       // "=" ends the input even mid-text
      {std::string("QUJD\0QUJD", 9), "ABC"},
      {"\xFF" "QUJD", ""},
  };
  for (const auto& c : cases) {
    Bytes out(Base64decode_len(c.text));
    const std::size_t n = Base64decode(out, c.text);
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)), c.expected) << c.text;
    // Even a result cut short by a stray character is followed by a zero byte.
    EXPECT_EQ(out[n], 0);
  }
}

TEST(Base64, ResultFollowsTheGroupFormula) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t n = 0; n < 40; ++n) {
    // The trailing "=" ends decoding, so only the n alphabet characters count.
    const std::string text = alphabet.substr(0, n) + "=";
    Bytes out(Base64decode_len(text));
    // r is the size of the last, possibly partial, four-character group, from 1 to 4. For n = 6, r
    // = 2: (6 + 3) / 4 * 3 = 6 bytes for two started groups, minus (4 - 2) % 4 = 2 missing, gives
    // 4. For n = 5, r = 1 takes away 3, matching the "single left-over character gives nothing"
    // case.
    const std::size_t r = n == 0 ? 0 : (n - 1) % 4 + 1;
    EXPECT_EQ(Base64decode(out, text), (n + 3) / 4 * 3 - (4 - r) % 4) << n;
    EXPECT_EQ(Base64decode_len(text), (n + 3) / 4 * 3 + 1);
  }
}

TEST(Base64, TooSmallAreaGetsOnlyAZeroByte) {
  const Bytes data = {1, 2, 3, 4};
  // One char short of what the encoder needs for the text and its zero byte.
  std::string text(Base64encode_len(data.size()) - 1, 'x');
  EXPECT_EQ(Base64encode(text, data), 0u);
  // Nothing is encoded; only the first byte is cleared, so a reader sees an empty text.
  EXPECT_EQ(text, std::string(1, '\0') + std::string(text.size() - 1, 'x'));
  // An empty span has no room even for the zero byte; the call still returns 0.
  EXPECT_EQ(Base64encode(std::span<char>(), data), 0u);

  Bytes out(Base64decode_len("QUJD") - 1, 0xAA);
  EXPECT_EQ(Base64decode(out, "QUJD"), 0u);
  // The 0xAA fill shows that only the first byte was touched.
  EXPECT_EQ(out, (Bytes{0, 0xAA, 0xAA}));
  EXPECT_EQ(Base64decode(std::span<std::uint8_t>(), "QUJD"), 0u);
}

}  // namespace
}  // namespace device
