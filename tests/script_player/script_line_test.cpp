// Reading the words of a script line.
#include "host/script_line.h"

#include <gtest/gtest.h>

namespace vantorel::host {
namespace {

// Word, Code and Number each take the next word. A quoted code keeps its inner spaces and packs
// its first character into the high byte: 'ok  ' gives 0x6F6B2020. After "#" the line is at its
// end, and Word returns nullopt.
TEST(ScriptLineTest, WordsCodesAndComments) {
  ScriptLine line("  click 'ok  ' psjc 12 # the rest is a comment");
  std::string error;
  EXPECT_EQ(line.Word(), "click");
  EXPECT_EQ(line.Code(&error), 0x6F6B2020u);  // 'ok  ' keeps its spaces
  EXPECT_EQ(line.Code(&error), 0x70736A63u);  // bare codes too
  EXPECT_EQ(line.Number(0, 100, &error), 12);
  EXPECT_TRUE(line.AtEnd());
  EXPECT_EQ(line.Word(), std::nullopt);
}

TEST(ScriptLineTest, RestIsTheTextAsWritten) {
  // The trailing carriage return is not part of Rest.
  ScriptLine line("type 'psjc' 315  two spaces # and a hash\r");
  std::string error;
  line.Word();
  line.Code(&error);
  line.Number(0, 1000, &error);
  // Only the single space after 315 is dropped; the second space and the "#" text are kept as
  // written.
  EXPECT_EQ(line.Rest(), " two spaces # and a hash");
  EXPECT_TRUE(line.AtEnd());
}

// Each bad argument fails the read and explains why. Numbers name the range asked for, here 1 to
// 10.
TEST(ScriptLineTest, BadArgumentsSayWhy) {
  struct Case {
    const char* text;
    bool code;  // read a code, else a number from 1 to 10
    const char* error;
  };
  const Case cases[] = {
      {"'psjc", true, "unclosed quote"},
      {"'abc'", true, "\"abc\" is not a four-character code"},
      {"", true, "a four-character code is missing"},
      {"# only a comment", true, "a four-character code is missing"},
      {"", false, "a number is missing"},
      {"12x", false, "\"12x\" is not a number from 1 to 10"},
      {"11", false, "\"11\" is not a number from 1 to 10"},
      {"-1", false, "\"-1\" is not a number from 1 to 10"},
  };
  for (const Case& c : cases) {
    ScriptLine line(c.text);
    std::string error;
    // Each case reads either a code or a number from 1 to 10 on a fresh line.
    const bool read = c.code ? line.Code(&error).has_value() : line.Number(1, 10, &error).has_value();
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace vantorel::host
