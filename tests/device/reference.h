#pragma once
// Test helpers: random values and the OpenSSL computations that the device code must match.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "platform/core/config.h"

namespace device_test {

using Bytes = std::vector<std::uint8_t>;

// A key only these tests use.
inline constexpr char kTestKeyHex[] = "3c9a1f07e2b45d6880f1a2b3c4d5e6f7";
inline const Bytes kTestKey = {0x3c, 0x9a, 0x1f, 0x07, 0xe2, 0xb4, 0x5d, 0x68,
                               0x80, 0xf1, 0xa2, 0xb3, 0xc4, 0xd5, 0xe6, 0xf7};

// Random bytes; without zero bytes when they stand for a zero-ended text.
inline std::string RandomBytes(std::mt19937& rng, std::size_t length, bool allow_zero) {
  std::uniform_int_distribution<int> byte(allow_zero ? 0 : 1, 255);
  std::string s(length, '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

inline Bytes AsBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// AES-128-ECB over the bytes padded with zeros to a multiple of 16, straight through EVP.
inline Bytes ReferenceEncrypt(const Bytes& key, std::string_view text) {
  Bytes padded(text.begin(), text.end());
  padded.resize((padded.size() + 15) / 16 * 16, 0);
  Bytes out(padded.size() + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr), 1);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EXPECT_EQ(EVP_EncryptUpdate(ctx, out.data(), &n, padded.data(), static_cast<int>(padded.size())), 1);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// OpenSSL's Base64 (no line breaks).
inline std::string ReferenceBase64(const Bytes& data) {
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

inline std::string UpperHex(const Bytes& data) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : data) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// Tests that need the fixed key get the test key as the deployment setting.
class WithFixedKey : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::Config config;
    config.Set("fixed-key", kTestKeyHex);
    pf::SetDeploymentConfig(config);
  }
  void TearDown() override { pf::SetDeploymentConfig(pf::Config{}); }
  std::mt19937 rng_{20240305};
};

}  // namespace device_test
