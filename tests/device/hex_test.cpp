/*
 * Checks the hex helpers. myitoa writes two upper-case digits per byte. myatoi reads digit pairs
 * up to a count with lenient rules. ParseHex accepts only whole, even-length hex text and refuses
 * anything else. The random round trip ties all three to UpperHex from the test helpers.
 */
#include "device/hex.h"

#include <random>

#include <gtest/gtest.h>

#include "reference.h"

namespace device {
namespace {

TEST(Hex, MyitoaWritesTwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(myitoa(std::string_view("abc")), "616263");
  EXPECT_EQ(myitoa(std::string_view("\xAB")), "AB");
  EXPECT_EQ(myitoa(std::string_view("\x00\xFF\x0A", 3)), "00FF0A");
  EXPECT_EQ(myitoa(std::string_view()), "");
}

struct MyatoiCase {
  const char* hex;
  std::size_t count;
  std::string expected;
};

// Pair i is read while 2*i < count. For "616263" with count 4, pairs 0 and 1 are read (0 < 4, 2 <
// 4) and pair 2 is not (4 < 4 fails), giving "ab". With count 3 the same two pairs are read.
TEST(Hex, MyatoiReadsPairsWhileTwiceTheIndexIsBelowTheCount) {
  const MyatoiCase cases[] = {
      {"616263", 6, "abc"},
      {"616263", 4, "ab"},
      {"ABCD", 3, "\xAB\xCD"},       // an odd count reads the whole last pair
      {"ABC", 3, "\xAB\xC0"},        // its second digit missing at the end of the text reads as 0
      {"AB", 100, "\xAB"},           // never past the text
      {"ab", 2, "\xAB"},
      {"G1Z2", 4, std::string("\x01\x02", 2)},  // other characters read as 0
      {"00", 2, std::string(1, '\0')},
      {"", 5, ""},
      {"ABCD", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(myatoi(c.hex, c.count), c.expected) << c.hex << " / " << c.count;
}

TEST(Hex, ParseHexAcceptsOnlyWholeEvenHexText) {
  EXPECT_EQ(ParseHex("616263"), "abc");
  EXPECT_EQ(ParseHex("aBcD"), "\xAB\xCD");
  EXPECT_EQ(ParseHex(""), "");
  // Odd length, a non-hex digit, a space, a prefix, and non-ASCII bytes are all refused.
  for (const char* bad : {"ABC", "A", "4G", "41 42", "0x41", "\xC3\xA9"}) EXPECT_FALSE(ParseHex(bad)) << bad;
}

TEST(Hex, RandomBytesRoundTrip) {
  std::mt19937 rng(7);
  for (std::size_t length = 0; length < 80; ++length) {
    const std::string bytes = device_test::RandomBytes(rng, length, true);
    const std::string hex = myitoa(bytes);
    ASSERT_EQ(hex, device_test::UpperHex(device_test::AsBytes(bytes)));
    // Passing the full length as the count reads every pair.
    EXPECT_EQ(myatoi(hex, hex.size()), bytes);
    EXPECT_EQ(ParseHex(hex), bytes);
  }
}

}  // namespace
}  // namespace device
