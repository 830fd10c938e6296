// Reading device replies: entities, white space, and nothing read from outside the bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "device/soap_reply.h"
#include "tests/support/scratch_folder.h"

namespace {

using device::ParseSoapReply;
using device::ReplyNode;

// Child uses at(), so an index past the end throws std::out_of_range and the test fails with an
// exception instead of reading outside the vector.
const ReplyNode& Child(const ReplyNode& node, std::size_t index) { return node.children.at(index); }

TEST(ReplyParse, DropsBlankTextsSoAnElementsFirstChildIsItsText) {
  // The reply mixes a declaration, a comment, white-space-only text, a processing instruction and
  // CDATA, and only the two elements are expected to remain under r. So the comment, the
  // processing instruction and the blank texts yield no nodes.
  auto tree = ParseSoapReply(
      "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<r>\n  <name>  Sales </name>\n  <?pi x?>\n  <dir><![CDATA[true]]></dir>\n</r>\n");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->kind, ReplyNode::Kind::Document);
  ASSERT_EQ(tree->children.size(), 1u);
  const ReplyNode& root = Child(*tree, 0);
  EXPECT_EQ(root.string, "r");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(Child(root, 0).string, "name");
  ASSERT_EQ(Child(root, 0).children.size(), 1u);
  EXPECT_EQ(Child(Child(root, 0), 0).string, "  Sales ");  // text keeps its own spaces
  // The CDATA section comes back as an ordinary Text node, so a reader of the tree treats it
  // exactly like plain text.
  EXPECT_EQ(Child(Child(root, 1), 0).kind, ReplyNode::Kind::Text);
  EXPECT_EQ(Child(Child(root, 1), 0).string, "true");
}

TEST(ReplyParse, ElementNamesKeepTheirPrefix) {
  // Names are expected to keep their prefixes ("s:Envelope", "s:Body") with no namespace
  // resolution, and a default xmlns on a leaves its name as the bare "a".
  auto tree = ParseSoapReply("<s:Envelope xmlns:s=\"urn:x\"><s:Body><a xmlns=\"urn:y\"/></s:Body></s:Envelope>");
  ASSERT_TRUE(tree);
  EXPECT_EQ(Child(*tree, 0).string, "s:Envelope");
  EXPECT_EQ(Child(Child(*tree, 0), 0).string, "s:Body");
  EXPECT_EQ(Child(Child(Child(*tree, 0), 0), 0).string, "a");
}

TEST(ReplyParse, ReplacesInternalEntities) {
  auto tree = ParseSoapReply(
      "<!DOCTYPE r [<!ENTITY kit \"Data Security Kit\">]><r><name>&kit;</name><amp>a&amp;b&#65;</amp></r>");
  ASSERT_TRUE(tree);
  // back() picks the root as the document's last child, whatever the DOCTYPE leaves before it.
  const ReplyNode& root = tree->children.back();
  EXPECT_EQ(Child(Child(root, 0), 0).string, "Data Security Kit");
  // Predefined and numeric references are replaced too: "a&amp;b&#65;" is expected to read "a&bA".
  EXPECT_EQ(Child(Child(root, 1), 0).string, "a&bA");
}

TEST(ReplyParse, RefusesEmptyTooLargeAndMalformedReplies) {
  std::string error;
  // An empty reply is the one case here whose error text is checked exactly.
  EXPECT_FALSE(ParseSoapReply("", &error));
  EXPECT_EQ(error, "the reply is empty");
  // One byte over kMaxSoapReplyBytes is refused even though every byte is a blank.
  EXPECT_FALSE(ParseSoapReply(std::string(device::kMaxSoapReplyBytes + 1, ' '), &error));
  // The cases are an unclosed element, plain text, non-XML bytes, an undeclared entity, and a
  // declaration with no root element.
  for (const char* bad : {"<r><a></r>", "not xml at all", "\x01\x02\xff", "<r>&undeclared;</r>", "<?xml version=\"1.0\"?>"}) {
    EXPECT_FALSE(ParseSoapReply(bad)) << bad;
  }
}

TEST(ReplyParse, EntityExpansionBombIsRefused) {
  // Ten levels of ten references each: 10^10 copies if nothing stopped it.
  std::string bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  for (char name = 'b'; name <= 'k'; ++name) {
    bomb += std::string("<!ENTITY ") + name + " \"";
    // static_cast<char>(name - 1) names the previous entity, so entity c is written as ten "&b;"
    // references and each level multiplies the one below by ten.
    for (int i = 0; i < 10; ++i) bomb += std::string("&") + static_cast<char>(name - 1) + ";";
    bomb += "\">";
  }
  // The single &k; in the body is what would trigger the full expansion, and the parser is
  // expected to refuse rather than build it.
  bomb += "]><r>&k;</r>";
  EXPECT_FALSE(ParseSoapReply(bomb));
}

class ExternalEntity : public ::testing::Test {
 protected:
  // The scratch file holds a distinctive text, so any leak of its content into the tree can be
  // found by a substring search.
  void SetUp() override { secretPath_ = scratch_.Write("secret.txt", "TOP-SECRET-CONTENT"); }

  // Nothing in the parsed tree may hold the file's text.
  static bool Contains(const ReplyNode& node, const std::string& text) {
    // The search is depth-first over every node's string, so a leak at any depth, in element names
    // as well as texts, is caught.
    if (node.string.find(text) != std::string::npos) return true;
    for (const auto& child : node.children) {
      if (Contains(child, text)) return true;
    }
    return false;
  }

  test_support::ScratchFolder scratch_;
  std::filesystem::path secretPath_;
};

TEST_F(ExternalEntity, LocalFileIsNeverRead) {
  const std::string url = "file://" + secretPath_.string();
  const std::vector<std::string> replies = {
      // A general entity that points at the file.
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + url + "\">]><r><address>&xxe;</address></r>",
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + secretPath_.string() + "\">]><r>&xxe;</r>",
      // A parameter entity that would pull the file into the DTD.
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r>x</r>",
      // An external DTD subset.
      "<!DOCTYPE r SYSTEM \"" + url + "\"><r>x</r>",
  };
  for (const auto& reply : replies) {
    auto tree = ParseSoapReply(reply);
    // Some of these replies may still parse, for example when the external reference is just
    // ignored, so a successful parse only has to be free of the file's text.
    if (tree) {
      EXPECT_FALSE(Contains(*tree, "TOP-SECRET")) << reply;
    }
  }
  // A reply that declares an external entity is refused outright.
  EXPECT_FALSE(ParseSoapReply(replies[0]));
  // The parameter-entity reply is refused as well; replies 1 and 3 only have to keep the text out.
  EXPECT_FALSE(ParseSoapReply(replies[2]));
}

}  // namespace
