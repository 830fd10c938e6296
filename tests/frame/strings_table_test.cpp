// The strings table format of Localizable.strings.
#include <gtest/gtest.h>

#include "platform/bundle/strings_file.h"

namespace {

using pf::ParseStringsTable;
using pf::StringsTable;

// The label names the case in failure output; expected is the entire table the text must produce.
struct GoodCase {
  const char* label;
  std::string text;
  StringsTable expected;
};

TEST(StringsTable, ReadsEntriesCommentsAndEscapes) {
  // These cases cover several rules: an entry without "=" takes its key as its value, a repeated
  // key keeps its last value, \U takes four hex digits written out as UTF-8, and a byte order mark
  // is skipped wherever a table begins.
  const std::vector<GoodCase> cases = {
      {"empty file", "", {}},
      {"only comments", "/* a */ // b\n/* multi\nline */", {}},
      {"plain entry", "\"Color\" = \"Farbe\";", {{"Color", "Farbe"}}},
      {"spacing and newlines", "\n  \"A\"\n=\n\"B\"\n;\n", {{"A", "B"}}},
      {"empty value stays an entry", "\"Model Name3\" = \"\";", {{"Model Name3", ""}}},
      {"escapes", R"("k\"1" = "a\\b\nc\td\'";)", {{"k\"1", "a\\b\nc\td'"}}},
      {"unicode escape", R"("deg" = "90\U00B0";)", {{"deg", "90\xC2\xB0"}}},
      {"UTF-8 text", "\"Größe\" = \"サイズ\";", {{"Größe", "サイズ"}}},
      {"byte order marks, also between joined tables", "\xEF\xBB\xBF\"a\" = \"1\";\n\xEF\xBB\xBF\"b\" = \"2\";",
       {{"a", "1"}, {"b", "2"}}},
      {"comment markers inside strings", R"("/*" = "//";)", {{"/*", "//"}}},
      {"short form uses the key", "\"OK\";", {{"OK", "OK"}}},
      {"unquoted words", "Title = Model_1.0;", {{"Title", "Model_1.0"}}},
      {"later entry wins", "\"a\" = \"1\"; \"a\" = \"2\";", {{"a", "2"}}},
      {"comments between tokens", "\"a\" /* x */ = // y\n \"b\" /* z */ ;", {{"a", "b"}}},
  };
  for (const GoodCase& c : cases) {
    std::string error;
    const std::optional<StringsTable> table = ParseStringsTable(c.text, &error);
    ASSERT_TRUE(table) << c.label << ": " << error;
    // Whole-table equality, so a stray or missing entry fails as well as a wrong value.
    EXPECT_EQ(*table, c.expected) << c.label;
  }
}

// expected_error is compared for equality, so the exact wording matters, including the "line N: "
// prefix.
struct BadCase {
  std::string text;
  const char* expected_error;
};

TEST(StringsTable, RejectsMalformedTextWithItsLine) {
  const std::vector<BadCase> cases = {
      {"\"a\" = \"b\"", "line 1: expected ';' after the entry for \"a\""},
      {"\"a\" = \"b\";\n\"c\" = \"d\n", "line 2: string is not closed"},
      {"\n\n/* never closed", "line 3: comment is not closed"},
      {"\"a\" = ;", "line 1: unexpected character ';'"},
      {"\"a\" =", "line 1: unexpected end of file"},
      {"\"a\" = \"\\q\";", "line 1: unknown escape \\q"},
      {"\"a\" = \"\\U12\";", "line 1: \\U needs four hexadecimal digits"},
      {"\"a\" = \"\\UD800\";", "line 1: \\U names a surrogate"},
      {"\"a\" \"b\";", "line 1: expected ';' after the entry for \"a\""},
      {"\"a\" = \"\xC3\x28\";", "not UTF-8 text"},
      {"\xFF\xFE\"\0a\0\"\0", "line 1: UTF-16 text; strings tables are read as UTF-8"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    // A refused text must leave its reason in error.
    EXPECT_FALSE(ParseStringsTable(c.text, &error)) << c.expected_error;
    EXPECT_EQ(error, c.expected_error);
  }
}

}  // namespace
