/*
 * Checks Uuid::Parse and ToString. Parsing accepts either letter case and keeps the sixteen bytes
 * in text order, and printing uses upper case, so printed text parses back to an equal value.
 * Malformed text must give no value: wrong length, a misplaced dash, another separator, a non-hex
 * digit or braces.
 */
#include "platform/core/uuid.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(UuidTest, ParsesAnyCaseAndPrintsUpperCase) {
  auto uuid = Uuid::Parse("bdb091f4-e57f-11D3-b5cc-0050E4603277");
  ASSERT_TRUE(uuid);
  EXPECT_EQ(uuid->bytes[0], 0xBD);
  EXPECT_EQ(uuid->bytes[15], 0x77);
  EXPECT_EQ(uuid->ToString(), "BDB091F4-E57F-11D3-B5CC-0050E4603277");
  EXPECT_EQ(Uuid::Parse(uuid->ToString()), uuid);
}

TEST(UuidTest, RejectsMalformedText) {
  for (const char* text : {
           "",
           "BDB091F4-E57F-11D3-B5CC-0050E460327",    // one digit short
           "BDB091F4-E57F-11D3-B5CC-0050E46032770",  // one digit too many
           "BDB091F4E-57F-11D3-B5CC-0050E4603277",   // dash misplaced
           "BDB091F4-E57F-11D3-B5CC+0050E4603277",   // wrong separator
           "BDB091G4-E57F-11D3-B5CC-0050E4603277",   // not hex
           "{DB091F4-E57F-11D3-B5CC-0050E460327}",
       }) {
    EXPECT_FALSE(Uuid::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace pf
