/*
 * Tests the device AES helpers against a reference encryption. my_aes_encrypt uses the fixed key,
 * my_aes_encrypt2 takes its key from text, and my_aes_decrypt turns ciphertext back into a
 * terminated string. Output areas are first filled with 0xAA so the checks can tell which bytes a
 * call wrote, cleared or left alone. CiphertextLength gives the padded size that most areas are
 * sized from.
 */
#include "device/aes.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "reference.h"

namespace device {
namespace {

using device_test::Bytes;
using device_test::kTestKey;

class Aes : public device_test::WithFixedKey {};

bool AllAre(std::span<const std::uint8_t> bytes, std::uint8_t value) {
  return std::all_of(bytes.begin(), bytes.end(), [&](std::uint8_t b) { return b == value; });
}

TEST_F(Aes, EncryptMatchesOpenSslAndClearsTheRestOfTheArea) {
  // Lengths 0 to 70 cover empty text, exact multiples of 16 and every remainder; the extra 40
  // bytes show the whole area past the ciphertext is zeroed, not only the padding.
  for (std::size_t length = 0; length <= 70; ++length) {
    const std::string text = device_test::RandomBytes(rng_, length, false);
    Bytes out(CiphertextLength(length) + 40, 0xAA);
    ASSERT_TRUE(my_aes_encrypt(text.c_str(), out));
    const Bytes expected = device_test::ReferenceEncrypt(kTestKey, text);
    ASSERT_EQ(expected.size(), CiphertextLength(length));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << length;
    EXPECT_TRUE(AllAre(std::span(out).subspan(expected.size()), 0)) << length;
  }
}

TEST_F(Aes, SeventeenBytesGiveASecondBlockOfOneByteAndFifteenZeros) {
  const std::string text = "0123456789abcdefZ";
  Bytes out(48, 0xAA);
  ASSERT_TRUE(my_aes_encrypt(text.c_str(), out));
  const Bytes first = device_test::ReferenceEncrypt(kTestKey, text.substr(0, 16));
  // The last partial block is filled with zero bytes: 17 bytes become one full block plus "Z" and
  // 15 zeros, 32 bytes in all.
  const Bytes second = device_test::ReferenceEncrypt(kTestKey, std::string("Z") + std::string(15, '\0'));
  EXPECT_TRUE(std::equal(first.begin(), first.end(), out.begin()));
  EXPECT_TRUE(std::equal(second.begin(), second.end(), out.begin() + 16));
  EXPECT_TRUE(AllAre(std::span(out).subspan(32), 0));
  EXPECT_EQ(CiphertextLength(16), 16u);
  EXPECT_EQ(CiphertextLength(17), 32u);
  EXPECT_EQ(CiphertextLength(0), 0u);
}

TEST_F(Aes, AbsentEmptyAndTooSmall) {
  Bytes out(32, 0xAA);
  // The cast makes the null argument a const char*, so the text-pointer form of the call is the
  // one tested.
  EXPECT_FALSE(my_aes_encrypt(static_cast<const char*>(nullptr), out));
  EXPECT_TRUE(AllAre(out, 0xAA));  // absent text: nothing written
  EXPECT_FALSE(my_aes_encrypt2("abc", nullptr, out));
  EXPECT_TRUE(AllAre(out, 0xAA));

  // Empty text succeeds with no ciphertext, yet the whole area is still zeroed.
  EXPECT_TRUE(my_aes_encrypt("", out));
  EXPECT_TRUE(AllAre(out, 0));

  std::fill(out.begin(), out.end(), 0xAA);
  // 17 bytes need 32 bytes of output, one more than the 31-byte span.
  EXPECT_FALSE(my_aes_encrypt(std::string(17, 'x').c_str(), std::span(out).first(31)));
  EXPECT_TRUE(AllAre(std::span(out).first(31), 0));  // cleared, no partial ciphertext
  EXPECT_EQ(out[31], 0xAA);                          // and nothing past the stated capacity
}

TEST_F(Aes, WithoutTheFixedKeyNothingIsEncrypted) {
  // An empty Config removes the fixed key; encryption then zeroes its area and decryption writes
  // only the terminator at plain[0].
  pf::SetDeploymentConfig(pf::Config{});
  Bytes out(16, 0xAA);
  EXPECT_FALSE(my_aes_encrypt("secret", out));
  EXPECT_TRUE(AllAre(out, 0));
  Bytes plain(17, 0xAA);
  EXPECT_FALSE(my_aes_decrypt(Bytes(16, 1), plain));
  EXPECT_EQ(plain[0], 0);
}

TEST_F(Aes, SpoolKeyedEncryptionUsesTheLastSixteenBytesOfTheKeyText) {
  const std::string key_text = "Tue, 5 Mar 2024 14:07:09 +0900";
  // Only the final 16 characters become the 16-byte key, so the earlier part of the key text has
  // no effect.
  const std::string last16 = key_text.substr(key_text.size() - 16);
  const Bytes key(last16.begin(), last16.end());
  // Lengths around one block test the key with partial, exact and multi-block texts.
  for (std::size_t length : {1u, 15u, 16u, 17u, 40u}) {
    const std::string text = device_test::RandomBytes(rng_, length, false);
    Bytes out(CiphertextLength(length));
    ASSERT_TRUE(my_aes_encrypt2(text.c_str(), key_text.c_str(), out));
    EXPECT_EQ(out, device_test::ReferenceEncrypt(key, text)) << length;

    Bytes other(out.size());
    ASSERT_TRUE(my_aes_encrypt2(text.c_str(), ("Wed, 6 Mar 2024 " + last16).c_str(), other));
    EXPECT_EQ(other, out);  // same last 16 characters, same ciphertext
  }
}

TEST_F(Aes, KeyTextShorterThanSixteenIsRefused) {
  Bytes out(16, 0xAA);
  // 15 characters are one short of a key; the refusal still clears the area, while 16 characters
  // are accepted.
  EXPECT_FALSE(my_aes_encrypt2("abc", "0123456789abcde", out));
  EXPECT_TRUE(AllAre(out, 0));
  EXPECT_TRUE(my_aes_encrypt2("abc", "0123456789abcdef", out));
}

TEST_F(Aes, DecryptRoundTripsAndEndsTheTextAfterTheLastBlock) {
  for (std::size_t length = 0; length <= 70; ++length) {
    const std::string text = device_test::RandomBytes(rng_, length, false);
    Bytes cipher(CiphertextLength(length));
    ASSERT_TRUE(my_aes_encrypt(text.c_str(), cipher));
    // The extra byte holds the terminator written after the last block; the comparison matches
    // because the zero padding ends the text at its original length.
    Bytes plain(cipher.size() + 1, 0xAA);  // not cleared beforehand: the terminator is written
    ASSERT_TRUE(my_aes_decrypt(cipher, plain));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data())), text) << length;
  }
}

TEST_F(Aes, DecryptIgnoresATrailingPartialBlockAndRefusesASmallArea) {
  // "PIN1234" encrypts to one block; the 5 extra bytes are not a full block and are skipped, so 17
  // bytes (16 plus the terminator) are enough.
  Bytes cipher = device_test::ReferenceEncrypt(kTestKey, "PIN1234");
  cipher.insert(cipher.end(), {1, 2, 3, 4, 5});
  Bytes plain(17, 0xAA);
  ASSERT_TRUE(my_aes_decrypt(cipher, plain));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data())), "PIN1234");

  Bytes small(16, 0xAA);
  // 16 bytes leave no room for the terminator: only small[0] is zeroed and the rest stays 0xAA; an
  // empty span fails too.
  EXPECT_FALSE(my_aes_decrypt(cipher, small));
  EXPECT_EQ(small[0], 0);
  EXPECT_TRUE(AllAre(std::span(small).subspan(1), 0xAA));
  EXPECT_FALSE(my_aes_decrypt(cipher, std::span<std::uint8_t>()));

  Bytes empty_plain(1, 0xAA);
  // No ciphertext decrypts to the empty string, which needs just the one terminator byte.
  EXPECT_TRUE(my_aes_decrypt(Bytes{}, empty_plain));
  EXPECT_EQ(empty_plain[0], 0);
}

}  // namespace
}  // namespace device
