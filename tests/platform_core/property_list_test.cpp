/*
 * Checks the property list reader and writer. XML produced by SerializePropertyListXML must parse
 * back to an equal Value. ParsePropertyList must accept both XML and binary input, but refuse
 * malformed, over-deep, cyclic or NUL-holding input with a non-empty error rather than crashing.
 * Two helpers build small binary property lists byte by byte, so the binary cases need no fixture
 * files. ReadPropertyListFile must name the path in its errors.
 */
#include "platform/core/property_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pf {
namespace {

// Covers each value type: text needing XML escaping, a negative number and the largest int64, data
// holding 0x00 and 0xFF, and empty containers. A round trip that drops, narrows or mis-escapes any
// of them fails the equality check.
Value SampleValue() {
  return Dictionary{
      {"name", "Käthe <&> \"quoted\""},
      {"count", 42},
      {"negative", std::int64_t{-7}},
      {"largest", std::int64_t{INT64_MAX}},
      {"ratio", 0.25},
      {"locked", true},
      {"off", false},
      {"empty", ""},
      {"bytes", Data{0x00, 0xFF, 0x10}},
      {"list", Array{"a", 1, Array{}, Dictionary{}}},
      {"nested", Dictionary{{"inner", Dictionary{{"deep", "yes"}}}}},
  };
}

TEST(PropertyListTest, XmlRoundTripKeepsEveryValueType) {
  std::string xml = SerializePropertyListXML(SampleValue());
  EXPECT_NE(xml.find("<plist"), std::string::npos);
  std::string error;
  auto parsed = ParsePropertyList(xml, &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(*parsed, SampleValue());
}

TEST(PropertyListTest, ReadsDatesAsText) {
  std::string error;
  auto parsed = ParsePropertyList("<plist><array><date>2020-01-02T03:04:05Z</date></array></plist>", &error);
  ASSERT_TRUE(parsed) << error;
  // A date element parses to the plain string it contains.
  EXPECT_EQ(*parsed, Value(Array{"2020-01-02T03:04:05Z"}));
}

// Builds depth nested empty arrays inside a plist element. 100 levels must parse; 300000 must be
// refused.
std::string Nested(int depth) {
  std::string text = "<plist>";
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text + "</plist>";
}

// A binary property list of `depth` arrays, each holding the next; `cyclic` makes the last
// one hold the first again.
std::string NestedBinary(std::uint32_t depth, bool cyclic) {
  std::string bytes = "bplist00";
  std::string table;
  // Appends v as four big-endian bytes.
  auto put32 = [](std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
  };
  for (std::uint32_t i = 0; i < depth; ++i) {
    // The offset table records where this object starts before its bytes are appended.
    put32(table, static_cast<std::uint32_t>(bytes.size()));
    const bool last = i + 1 == depth;
    if (last && !cyclic) {
      bytes += static_cast<char>(0xA0);
    } else {
      bytes += static_cast<char>(0xA1);
      // Each array but the last refers to the next object by index. When cyclic, the last one
      // refers back to object 0 instead.
      put32(bytes, last ? 0 : i + 1);
    }
  }
  // The 32-byte trailer follows the offset table: 6 unused bytes, the offset and reference sizes,
  // then the object count, the top object index and the table's position, each 8 bytes wide.
  const auto table_at = static_cast<std::uint32_t>(bytes.size());
  bytes += table;
  bytes += std::string(6, '\0');
  bytes += static_cast<char>(4);  // offset size
  bytes += static_cast<char>(4);  // reference size
  bytes += std::string(4, '\0');
  put32(bytes, depth);             // object count
  bytes += std::string(8, '\0');  // top object 0
  bytes += std::string(4, '\0');
  put32(bytes, table_at);
  return bytes;
}

// A binary property list of one dictionary entry, the key and value given as encoded objects
// (marker byte and payload).
std::string BinaryDictionary(const std::string& key_object, const std::string& value_object) {
  std::string bytes = "bplist00";
  // Object 0 is the dictionary, whose single key and value refer to objects 1 and 2.
  const std::string objects[] = {std::string("\xD1\x01\x02", 3), key_object, value_object};
  std::string table;
  for (const auto& object : objects) {
    // Offsets and the table position are single bytes, so everything before the trailer must stay
    // under 256 bytes.
    table += static_cast<char>(bytes.size());
    bytes += object;
  }
  const auto table_at = static_cast<char>(bytes.size());
  bytes += table;
  bytes += std::string(6, '\0');
  bytes += '\x01';                  // offset size
  bytes += '\x01';                  // reference size
  bytes += std::string(7, '\0') + '\x03';  // object count
  bytes += std::string(8, '\0');   // top object 0
  bytes += std::string(7, '\0') + table_at;
  return bytes;
}

// The fixture is first checked with valid objects, so the rejection cases built from it fail
// because of their zero bytes and not because the fixture is broken.
TEST(PropertyListTest, BinaryDictionaryFixtureIsReadable) {
  std::string error;
  auto parsed = ParsePropertyList(BinaryDictionary("\x51k", std::string("\x62\0a\0\xE9", 5)), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(*parsed, Value(Dictionary{{"k", Value("a\xC3\xA9")}}));
}

TEST(PropertyListTest, AcceptsModerateNestingInBothForms) {
  std::string error;
  EXPECT_TRUE(ParsePropertyList(Nested(100), &error)) << error;
  auto binary = ParsePropertyList(NestedBinary(3, false), &error);
  ASSERT_TRUE(binary) << error;
  // Three levels give three nested arrays; the innermost is empty because cyclic is false.
  EXPECT_EQ(*binary, Value(Array{Array{Array{}}}));
}

TEST(PropertyListTest, RejectsMalformedInputWithoutCrashing) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "not a property list"},
      {"truncated", "<plist><array><string>x</string>"},
      {"bad entity", "<plist><string>&bogus;</string></plist>"},
      {"binary header only", "bplist00"},
      {"deep XML", Nested(300000)},  // would overflow the parser's stack
      {"deep binary", NestedBinary(1000000, false)},
      {"cyclic binary", NestedBinary(3, true)},
      // libplist aborts on a text holding a NUL, so these never reach it.
      {"NUL in an XML string", std::string("<plist><string>a\0b</string></plist>", 35)},
      {"NUL in an XML key", std::string("<plist><dict><key>a\0</key><true/></dict></plist>", 48)},
      {"NUL as a character reference", "<plist><string>a&#0;b</string></plist>"},
      {"NUL as a hex character reference", "<plist><string>a&#x00;b</string></plist>"},
      {"zero byte in a binary ASCII key", BinaryDictionary(std::string("\x52k\0", 3), "\x51v")},
      {"zero byte in a binary ASCII string", BinaryDictionary("\x51k", std::string("\x52v\0", 3))},
      {"U+0000 in a binary UTF-16 key", BinaryDictionary(std::string("\x62\0k\0\0", 5), "\x51v")},
      {"U+0000 in a binary UTF-16 string", BinaryDictionary("\x51k", std::string("\x61\0\0", 3))},
      {"binary string running past the end", BinaryDictionary("\x51k", "\x5Fv")},
  };
  // Every input must fail with a message; the NUL cases have to be caught before the text reaches
  // libplist.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParsePropertyList(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(PropertyListTest, ReadFileReportsPath) {
  std::string error;
  EXPECT_FALSE(ReadPropertyListFile("/nonexistent/Info.plist", &error));
  EXPECT_NE(error.find("/nonexistent/Info.plist"), std::string::npos);
}

}  // namespace
}  // namespace pf
