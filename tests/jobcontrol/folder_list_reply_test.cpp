// Reading the device's folder list reply: which replies replace the folder list, what each file
// entry becomes, and which entries of the old list stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panes/jobcontrol/folder_list_reply.h"

namespace jctest {
namespace {

using vantorel::JobControlContext;
using vantorel::jobcontrol::ConvertPList;

// Every reply in these tests is built inside a full SOAP envelope. The cases below depend on the
// response element being the last child of Body; a trailing sibling makes the reply rejected.
std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
         "  <SOAP-ENV:Body>\n" +
         body + "\n  </SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
}

// Wraps the children in a ListFilesResponse in the device's namespace. A response with no
// result-code at all still counts as accepted, as the "no result code" case shows.
std::string Response(const std::string& children) {
  return Envelope("<ListFilesResponse xmlns=\"urn:vantorel:mfp-srv\">" + children + "</ListFilesResponse>");
}

// One directory entry without a password. Any accepted reply built from it must leave the list as
// exactly Entry("Sales", false, true).
constexpr const char* kOneFolder = "<files><file><name>Sales</name><password>false</password><dir>true</dir></file></files>";

// The dictionary shape of one folder list item, with four keys. Entries read from a device always
// carry add false; entries the user added carry add true.
pf::Value Entry(const std::string& name, bool password, bool dir, bool add = false) {
  return pf::Value(pf::Dictionary{{"name", name}, {"password", password}, {"dir", dir}, {"add", add}});
}

// The list a context holds before each reply. A rejected reply must leave the list equal to this.
pf::Array OldList() { return {Entry("Old", false, true)}; }

// One reply text, a label for failure messages, and whether ConvertPList must return true and
// replace the list.
struct ReplyCase {
  const char* what;
  std::string reply;
  bool replaced;
};

// Only a result code inside the body's response decides, so the header's NG is ignored. It is
// compared without letter case, and an empty one is refused. A reply is also refused when files is
// missing, when files sits below a nested element, or when the text is not whole XML (the 120-byte
// cut ends mid-document, and "" counts as not XML).
TEST(FolderListReplyTest, OnlyAnAcceptedReplyReplacesTheList) {
  const std::vector<ReplyCase> cases = {
      {"result code OK", Response(std::string("<result-code>OK</result-code>") + kOneFolder), true},
      {"result code in other letter case", Response(std::string("<RESULT-CODE>ok</RESULT-CODE>") + kOneFolder), true},
      {"no result code", Response(kOneFolder), true},
      {"header before the body",
       "<Envelope><Header><result-code>NG</result-code></Header><Body><R><result-code>OK</result-code>" +
           std::string(kOneFolder) + "</R></Body></Envelope>",
       true},
      {"refused", Response(std::string("<result-code>unsupported-operation</result-code>") + kOneFolder), false},
      {"empty result code", Response(std::string("<result-code/>") + kOneFolder), false},
      {"no files", Response("<result-code>OK</result-code>"), false},
      {"files one level too deep", Response(std::string("<result-code>OK</result-code><x>") + kOneFolder + "</x>"), false},
      {"response not the body's last child",
       Envelope(std::string("<R><result-code>OK</result-code>") + kOneFolder + "</R><Trailer/>"), false},
      {"not XML", "this is not a reply", false},
      {"cut short", Response(kOneFolder).substr(0, 120), false},
      {"empty", "", false},
  };
  // A fresh context per case, so a replaced list cannot leak into the next case's check.
  for (const ReplyCase& c : cases) {
    JobControlContext context;
    context.folderList = OldList();
    EXPECT_EQ(ConvertPList(&context, c.reply), c.replaced) << c.what;
    if (c.replaced) {
      EXPECT_EQ(context.folderList, pf::Array{Entry("Sales", false, true)}) << c.what;
    } else {
      EXPECT_EQ(context.folderList, OldList()) << c.what;
    }
  }
}

// Element names and true/false words are read without letter case ("TRUE", "True", "NAME"). A
// missing password or dir becomes false, and any other word such as "yes" also counts as false.
TEST(FolderListReplyTest, EntriesReadTheirWordsWithoutLetterCaseAndDefaultWhatIsMissing) {
  JobControlContext context;
  ASSERT_TRUE(ConvertPList(&context, Response("<result-code>OK</result-code><files>"
                                              "<file><name>A</name><password>TRUE</password><dir>True</dir></file>"
                                              "<file><name>notes.txt</name><password>false</password><dir>false</dir></file>"
                                              "<file><password>true</password><dir>true</dir></file>"
                                              "<file><name></name><password>true</password><dir>true</dir></file>"
                                              "<file><name>B</name></file>"
                                              "<file><NAME>C</NAME><PASSWORD>yes</PASSWORD><DIR>true</DIR></file>"
                                              "</files>")));
  // An entry with no name element or an empty name keeps its other three keys but gets no "name"
  // key at all.
  const pf::Dictionary nameless{{"password", true}, {"dir", true}, {"add", false}};
  const pf::Array expected = {Entry("A", true, true),        Entry("notes.txt", false, false), pf::Value(nameless),
                              pf::Value(nameless),           Entry("B", false, false),        Entry("C", false, true)};
  EXPECT_EQ(context.folderList, expected);
}

// Only the leading run of add-true entries (Mine, Team) is kept. "Added later" comes after a
// device entry, so it is dropped along with Old and the non-dictionary "damaged". The reply's
// entries are then appended after the kept ones.
TEST(FolderListReplyTest, EntriesTheUserAddedBeforeTheDevicesOnesStay) {
  JobControlContext context;
  context.folderList = pf::Array{Entry("Mine", false, true, true), Entry("Team", true, true, true),
                                 Entry("Old", false, true), Entry("Added later", false, true, true),
                                 pf::Value("damaged")};
  ASSERT_TRUE(ConvertPList(&context, Response(kOneFolder)));
  const pf::Array expected = {Entry("Mine", false, true, true), Entry("Team", true, true, true),
                              Entry("Sales", false, true)};
  EXPECT_EQ(context.folderList, expected);

  // An empty "files" leaves only the user's entries.
  ASSERT_TRUE(ConvertPList(&context, Response("<result-code>OK</result-code><files/>")));
  // The two kept entries are Mine and Team; the empty reply appends nothing.
  EXPECT_EQ(context.folderList->size(), 2u);
}

// A hostile or broken device cannot fill the preferences: the list it sends is cut at the cap,
// and a name longer than any device gives is left out rather than cut into another name.
TEST(FolderListReplyTest, AReplyAddsAtMostTheCapAndNoOverlongName) {
  using vantorel::jobcontrol::kMaxDeviceFolders;
  using vantorel::jobcontrol::kMaxFolderNameBytes;
  // First a name one byte over the limit, which must be skipped whole. Next a name exactly at the
  // limit, which is kept. Last, kMaxDeviceFolders + 50 short names, so the cap is passed.
  std::string files = "<file><name>" + std::string(kMaxFolderNameBytes + 1, 'L') + "</name><dir>true</dir></file>" +
                      "<file><name>" + std::string(kMaxFolderNameBytes, 'K') + "</name><dir>true</dir></file>";
  for (std::size_t i = 0; i < kMaxDeviceFolders + 50; ++i)
    files += "<file><name>F" + std::to_string(i) + "</name><dir>true</dir></file>";
  JobControlContext context;
  context.folderList = pf::Array{Entry("Mine", false, true, true)};
  ASSERT_TRUE(ConvertPList(&context, Response("<files>" + files + "</files>")));
  // One user entry plus kMaxDeviceFolders device entries. The skipped L name uses no slot, while
  // the K name uses one. With a cap of 3, the device part would be K, F0, F1, so the last kept
  // name is F(cap - 2).
  ASSERT_EQ(context.folderList->size(), kMaxDeviceFolders + 1);
  EXPECT_EQ(context.folderList->at(1), Entry(std::string(kMaxFolderNameBytes, 'K'), false, true));
  EXPECT_EQ(context.folderList->back(), Entry("F" + std::to_string(kMaxDeviceFolders - 2), false, true));
}

// With no list present, an accepted reply creates one. A null context makes ConvertPList return
// false.
TEST(FolderListReplyTest, AReplyMakesAListWhereThereWasNone) {
  JobControlContext context;
  ASSERT_FALSE(context.folderList);
  ASSERT_TRUE(ConvertPList(&context, Response(kOneFolder)));
  EXPECT_EQ(context.folderList, pf::Array{Entry("Sales", false, true)});
  EXPECT_FALSE(ConvertPList(nullptr, Response(kOneFolder)));
}

}  // namespace
}  // namespace jctest
