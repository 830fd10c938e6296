/*
 * Checks how the fixed key is parsed from 32 hex digits and loaded from a configuration.
 * ParseFixedKey accepts either case of digits and refuses any other length or character. Its error
 * text names the setting but must not repeat the rejected value. LoadFixedKey reads the fixed-key
 * entry of a given configuration, ProcessFixedKey reads the deployment configuration, and the
 * shipped sample configuration is expected to hold a valid key.
 */
#include "device/fixed_key.h"

#include <gtest/gtest.h>

#include "platform/core/config.h"
#include "reference.h"

namespace device {
namespace {

TEST(FixedKey, ParsesThirtyTwoHexDigits) {
  const auto key = ParseFixedKey(device_test::kTestKeyHex, nullptr);
  ASSERT_TRUE(key);
  EXPECT_TRUE(std::equal(key->bytes().begin(), key->bytes().end(), device_test::kTestKey.begin()));
  // Upper-case digits are accepted as well.
  EXPECT_TRUE(ParseFixedKey("3C9A1F07E2B45D6880F1A2B3C4D5E6F7", nullptr));
}

TEST(FixedKey, MalformedKeysAreRefusedWithoutQuotingThem) {
  // The bad keys are: empty, one digit short, one digit over, a non-hex digit, and an embedded
  // space.
  for (const char* bad : {"", "3c9a1f07e2b45d6880f1a2b3c4d5e6f", "3c9a1f07e2b45d6880f1a2b3c4d5e6f70",
                          "3c9a1f07e2b45d6880f1a2b3c4d5e6fg", "3c9a1f07 e2b45d6880f1a2b3c4d5e6f7"}) {
    std::string error;
    EXPECT_FALSE(ParseFixedKey(bad, &error)) << bad;
    EXPECT_NE(error.find("fixed-key"), std::string::npos);
    // Skipped for the empty key, whose empty prefix would always be found at position 0.
    if (*bad) {
      EXPECT_EQ(error.find(std::string(bad).substr(0, 8)), std::string::npos);
    }
  }
}

TEST(FixedKey, LoadsFromConfiguration) {
  std::string error;
  EXPECT_FALSE(LoadFixedKey(pf::Config{}, &error));
  EXPECT_NE(error.find("fixed-key is not set"), std::string::npos);

  pf::Config config;
  config.Set("fixed-key", device_test::kTestKeyHex);
  EXPECT_TRUE(LoadFixedKey(config, nullptr));

  pf::SetDeploymentConfig(config);
  EXPECT_TRUE(ProcessFixedKey());
  // Clearing the process-wide configuration leaves later tests without a key.
  pf::SetDeploymentConfig(pf::Config{});
  EXPECT_FALSE(ProcessFixedKey(&error));
}

TEST(FixedKey, TheShippedSampleConfigurationCarriesAKey) {
  std::string error;
  const auto config = pf::Config::Load(VANTOREL_SAMPLE_CONF, &error);
  ASSERT_TRUE(config) << error;
  EXPECT_TRUE(LoadFixedKey(*config, &error)) << error;
}

}  // namespace
}  // namespace device
