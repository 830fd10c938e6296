/*
 * Checks that LocalizedStrings::Parse turns .strings text into a key-to-value table and rejects
 * malformed text with an error. It checks that Load takes the first language in the list that has
 * a folder, reports a broken table and falls back to the key. It also checks that each shipped
 * table parses and covers the program's texts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "certverify/localized_strings.h"
#include "tests/support/scratch_folder.h"

namespace certverify {
namespace {

TEST(LocalizedStrings, ParsesEntriesCommentsAndEscapes) {
  std::string error;
  // The text mixes a block comment over two lines, a line comment, escaped quotes, a "\n" escape
  // and uneven spacing around "=" and ";".
  const auto table = LocalizedStrings::Parse(
      "/* comment\n over lines */\n\"OK\" = \"Gut\";\n// line comment\n"
      "\"Say \\\"%@\\\".\"=\"Sag \\\"%@\\\".\\n\" ;\n",
      &error);
  ASSERT_TRUE(table.has_value()) << error;
  EXPECT_EQ(table->at("OK"), "Gut");
  EXPECT_EQ(table->at("Say \"%@\"."), "Sag \"%@\".\n");

  // In order, these lack the semicolon, the "=", a closing quote, the comment's end, and the
  // quotes around key and value.
  for (const char* malformed : {"\"OK\" = \"Gut\"", "\"OK\" \"Gut\";", "\"OK\" = \"Gut;", "/* open", "OK = Gut;"}) {
    SCOPED_TRACE(malformed);
    error.clear();
    EXPECT_FALSE(LocalizedStrings::Parse(malformed, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(LocalizedStrings, LoadsThePreferredLanguageAndFallsBackToTheKey) {
  test_support::ScratchFolder resources;
  const auto write = [&](const std::string& language, const std::string& text) {
    resources.Write(language + ".lproj/Localizable.strings", text);
  };
  write("en", "\"Cancel\" = \"Cancel\";\n");
  write("de", "\"Cancel\" = \"Abbrechen\";\n");
  // A table that does not parse, used for the error case.
  write("fr", "\"Cancel\" = broken\n");

  std::string error;
  // There is no de_DE folder, so the de table is used.
  EXPECT_EQ(LocalizedStrings::Load(resources.path(), {"de_DE", "de"}, &error).Get("Cancel"), "Abbrechen");
  // There is no it folder; "Cancel" matches both the key and the English value, and no error is
  // reported.
  EXPECT_EQ(LocalizedStrings::Load(resources.path(), {"it"}, &error).Get("Cancel"), "Cancel");
  EXPECT_TRUE(error.empty());
  const LocalizedStrings french = LocalizedStrings::Load(resources.path(), {"fr"}, &error);
  // The error names the broken folder, and lookups then return the key itself.
  EXPECT_NE(error.find("fr.lproj"), std::string::npos);
  EXPECT_EQ(french.Get("Cancel"), "Cancel");
  EXPECT_EQ(french.Get("Not in any table"), "Not in any table");
}

TEST(LocalizedStrings, ShippedTablesTranslateEveryTextWithTheHostPlaceholder) {
  const std::string trustMessage = "The printer driver can't verify the identity of the MFP \"%@\".";
  int languages = 0;
  // Every entry of the directory is read as a language folder.
  for (const auto& entry : std::filesystem::directory_iterator(CERTVERIFY_STRINGS_DIR)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path() / "Localizable.strings");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto table = LocalizedStrings::Parse(text, &error);
    ASSERT_TRUE(table.has_value()) << error;
    ASSERT_TRUE(table->contains(trustMessage));
    // The translation must keep "%@" so that the host can be put into it.
    EXPECT_NE(table->at(trustMessage).find("%@"), std::string::npos);
    for (const char* key : {"OK", "Cancel", "Continue", "Verify Certificate", "Certificate", "Subject", "Issuer",
                            "Valid from", "Valid until", "SHA-256 fingerprint"}) {
      EXPECT_TRUE(table->contains(key)) << key;
    }
    ++languages;
  }
  // Ensures the loop ran at least once, so an empty directory does not pass.
  EXPECT_GE(languages, 1);
}

}  // namespace
}  // namespace certverify
