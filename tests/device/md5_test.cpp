/*
 * Checks MD5::calcMD5 against the known digests and against OpenSSL's EVP_Digest for every length
 * up to 200, in both its zero-ended-text and byte-view forms. The span form writes 32 lower-case
 * hex digits and a zero byte, so it needs 33 chars. A smaller area gets only a leading zero byte,
 * an empty one gets nothing, and a null text hashes as the empty text.
 */
#include "device/md5.h"

#include <array>
#include <random>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "reference.h"

namespace device {
namespace {

// Hex-encodes OpenSSL's digest in lower case, the form calcMD5 writes, so the two strings can be
// compared directly.
std::string OpenSslMd5(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr), 1);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

TEST(Md5, KnownDigests) {
  // The test suite of RFC 1321, appendix A.5.
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) {
    std::array<char, 33> out;
    // The 'x' fill shows that the terminating zero was written by calcMD5.
    out.fill('x');
    MD5::calcMD5(out, text);
    EXPECT_EQ(std::string(out.data()), digest) << text;
  }
}

TEST(Md5, MatchesOpenSslAcrossThePaddingBorders) {
  // Every length up to 200 covers 55/56 (one or two final blocks) and 64, 119/120, 128.
  std::mt19937 rng(3);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 3; ++round) {
      // No zero bytes here, because the char* form stops at the first one; the string_view form
      // below gets bytes that may contain zeros.
      const std::string text = device_test::RandomBytes(rng, length, false);
      std::array<char, 33> out{};
      MD5::calcMD5(out, text.c_str());
      ASSERT_EQ(std::string(out.data()), OpenSslMd5(text)) << length;
      const std::string bytes = device_test::RandomBytes(rng, length, true);
      ASSERT_EQ(MD5::calcMD5(std::string_view(bytes)), OpenSslMd5(bytes)) << length;
    }
  }
}

TEST(Md5, OutputAreaRules) {
  // An empty span receives no output at all.
  MD5::calcMD5(std::span<char>(), "abc");  // computed and dropped
  std::array<char, 32> small;
  small.fill('x');
  MD5::calcMD5(small, "abc");
  // A 32-char area is one short of the digits plus the zero, so only its first char is cleared.
  EXPECT_EQ(small[0], '\0');
  EXPECT_EQ(small[1], 'x');
  std::array<char, 40> out{};
  // A null text hashes like the empty text.
  MD5::calcMD5(out, nullptr);
  EXPECT_EQ(std::string(out.data()), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace device
