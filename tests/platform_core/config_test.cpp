/*
 * Checks the deployment configuration reader. Config::Parse turns "key = value" text into lookups,
 * and Config::Load reads a file by the same rules but puts the file's path at the front of any
 * error. The fixed-key helpers validate one setting. Errors come back through a string pointer,
 * and a failed parse gives an empty result. Several cases put the word "secret" in bad lines to
 * show that messages give the line number and key but never repeat a value.
 */
#include "platform/core/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_folder.h"

namespace pf {
namespace {

using test_support::ScratchFolder;

TEST(ConfigTest, ParsesKeysCommentsAndBlankLines) {
  std::string error;
  // Spaces and a trailing carriage return around key and value are trimmed. The line is split at
  // the first '=' only, so "/tmp/a=b" survives whole. A '#' starts a comment only at the start of
  // a line, so "note" keeps its '#'.
  auto config = Config::Parse(
      "# deployment\n"
      "\n"
      "  system-encoding =  mac-japanese \r\n"
      "prefs-root=/tmp/a=b\n"
      "empty =\n"
      "note = keeps # inside values",
      &error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->Get("system-encoding"), "mac-japanese");
  EXPECT_EQ(config->Get("prefs-root"), "/tmp/a=b");
  EXPECT_EQ(config->Get("empty"), "");
  EXPECT_EQ(config->Get("note"), "keeps # inside values");
  EXPECT_FALSE(config->Get("# deployment"));
  EXPECT_FALSE(config->Get("missing"));
}

TEST(ConfigTest, MalformedLineIsReportedWithItsNumberButNotItsText) {
  struct Case {
    const char* text;
    const char* expected_start;
  } cases[] = {
      {"a = 1\n# c\nsecret-without-equals\n", "line 3: "},
      {"= value\n", "line 1: "},
      {"fixed-key = secret1\nother = x\n fixed-key = secret2\n", "line 3: \"fixed-key\" is set again"},
  };
  // Every error must begin with its line number and must not contain the rejected text. The third
  // case shows that a repeated key with a leading space still counts as a duplicate, and the
  // message names the key but leaves out both values.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Config::Parse(c.text, &error)) << c.text;
    EXPECT_TRUE(error.starts_with(c.expected_start)) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  }
}

TEST(ConfigTest, LoadNamesTheFileInErrors) {
  ScratchFolder scratch;
  const auto& dir = scratch.path();
  auto path = dir / "bad.conf";
  std::ofstream(path) << "ok = 1\nbroken\n";
  std::string error;
  EXPECT_FALSE(Config::Load(path.string(), &error));
  EXPECT_EQ(error, path.string() + ": line 2: expected \"key = value\" (no '=')");

  EXPECT_FALSE(Config::Load((dir / "missing.conf").string(), &error));
  EXPECT_NE(error.find("missing.conf"), std::string::npos);

  std::ofstream(path) << "fixed-key = 00112233\n";
  auto config = Config::Load(path.string(), &error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->Get("fixed-key"), "00112233");
}

// The host checks the key's setting without the device layer; the reasons never quote it.
TEST(ConfigTest, FixedKeySettingIsCheckedWithoutQuotingIt) {
  const struct {
    const char* value;  // nullptr: not set
    const char* reason;
  } cases[] = {
      {"00112233445566778899aabbccddeeff", ""},
      {nullptr, "fixed-key is not set in the deployment configuration"},
      {"00112233445566778899aabbccddeef", kFixedKeyMalformed},
      {"00112233445566778899aabbccddeeffa", kFixedKeyMalformed},
      {"00112233445566778899aabbccddeefg", kFixedKeyMalformed},
  };
  for (const auto& c : cases) {
    Config config;
    if (c.value) config.Set(kFixedKeySetting, c.value);
    std::string error;
    // An empty reason marks the one valid case: exactly 32 hex digits pass, while 31, 33 or a
    // non-hex digit give kFixedKeyMalformed. FixedKeySetting must agree with the check even when
    // it is given no error string.
    EXPECT_EQ(CheckFixedKeySetting(config, &error), !*c.reason) << c.reason;
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(FixedKeySetting(config, nullptr).has_value(), !*c.reason);
  }
}

}  // namespace
}  // namespace pf
