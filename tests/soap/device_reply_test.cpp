// The request documents and the simulated device's replies fit what the panes read.
#include <gtest/gtest.h>

#include "device/reply_walk.h"
#include "device/request_document.h"
#include "device/soap_reply.h"
#include "tools/mfp-device/device_replies.h"
#include "tools/mfp-device/device_scenario.h"

namespace {

using device::EqualsIgnoringCase;
using device::ReplyNode;
using device::WalkOutcome;
using device::WalkStep;
using mfpdevice::Operation;

// Joins VANTOREL_SOURCE_DIR, "resources" and the relative path, so "jobcontrol/listfiles2.xml"
// resolves under the source tree's resources folder.
std::filesystem::path Resource(const char* relative) {
  return std::filesystem::path(VANTOREL_SOURCE_DIR) / "resources" / relative;
}

// Looks only at direct children and returns the first whose string matches ignoring case, or
// nullptr, so callers must first step down to the element whose children they want.
const ReplyNode* ChildNamed(const ReplyNode& node, const char* name) {
  for (const auto& child : node.children) {
    if (EqualsIgnoringCase(child.string, name)) return &child;
  }
  return nullptr;
}

// An element's text is the string of its first child; a null node or a childless one yields "", so
// a missing element reads as empty text.
std::string TextOf(const ReplyNode* node) {
  return node != nullptr && node->FirstChild() != nullptr ? node->FirstChild()->string : "";
}

TEST(RequestDocuments, AreSmallEnoughAndAskTheRightQuestion) {
  struct Case {
    const char* resource;
    Operation operation;
  };
  // Each request resource is paired with the operation the simulated device must recognise in it.
  const Case cases[] = {
      {"jobcontrol/listfiles2.xml", Operation::ListFiles},
      {"doccontrol/subunitList.xml", Operation::GetSubunitList},
      {"tandem/listfiles2.xml", Operation::GetTandemPartner},
  };
  for (const auto& c : cases) {
    auto document = device::ReadRequestDocument(Resource(c.resource));
    ASSERT_TRUE(document) << c.resource;
    // A request document must also be well-formed for the reply parser, not only recognisable by
    // operation.
    EXPECT_TRUE(device::ParseSoapReply(*document)) << c.resource;
    EXPECT_EQ(mfpdevice::OperationOfRequest(*document), c.operation) << c.resource;
  }
  // An empty request maps to Unknown rather than to any operation.
  EXPECT_EQ(mfpdevice::OperationOfRequest(""), Operation::Unknown);
}

TEST(DeviceReplies, FolderListSitsInTheLastChildOfTheLastChild) {
  mfpdevice::Scenario scenario;
  // The three folders differ in name, password and dir, so each checked field can only come from
  // its own entry; the ampersand must come back unchanged after the reply is written and parsed.
  scenario.folders = std::vector<mfpdevice::Folder>{{"Sales & Co", false, true}, {"Board", true, true}, {"memo", false, false}};
  auto tree = device::ParseSoapReply(mfpdevice::ReplyDocument(Operation::ListFiles, scenario));
  ASSERT_TRUE(tree);
  const ReplyNode* response = tree.operator->();
  // Three LastChild steps from the root reach the response element that holds result-code and
  // files.
  for (int i = 0; i < 3; ++i) {
    response = response->LastChild();
    ASSERT_NE(response, nullptr);
  }
  EXPECT_EQ(TextOf(ChildNamed(*response, "result-code")), "OK");
  const ReplyNode* files = ChildNamed(*response, "files");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->children.size(), 3u);
  EXPECT_EQ(TextOf(ChildNamed(files->children[0], "name")), "Sales & Co");
  EXPECT_EQ(TextOf(ChildNamed(files->children[1], "password")), "true");
  EXPECT_EQ(TextOf(ChildNamed(files->children[2], "dir")), "false");

  // With resultCode and folders cleared, the reply must leave both elements out rather than emit
  // them empty.
  scenario.resultCode.reset();
  scenario.folders.reset();
  tree = device::ParseSoapReply(mfpdevice::ReplyDocument(Operation::ListFiles, scenario));
  ASSERT_TRUE(tree);
  response = tree->LastChild()->LastChild()->LastChild();
  EXPECT_EQ(ChildNamed(*response, "result-code"), nullptr);
  EXPECT_EQ(ChildNamed(*response, "files"), nullptr);
}

// Walk order: "Data Security Kit" then "open" before the next "device-id" means installed.
bool KitInstalled(const ReplyNode& tree) {
  // Set by the kit's name and cleared at the next device-id, so an "open" that belongs to another
  // unit does not count.
  bool inKit = false;
  WalkOutcome outcome = device::WalkReplyTree(tree, 20, [&](const ReplyNode& node) {
    if (EqualsIgnoringCase(node.string, "Data Security Kit")) {
      inKit = true;
    } else if (inKit && EqualsIgnoringCase(node.string, "device-id")) {
      inKit = false;
    } else if (inKit && EqualsIgnoringCase(node.string, "open")) {
      return WalkStep::Success;
    }
    // A node that IsRefusingResultCode flags ends the walk as Failure, even before the kit has
    // been seen.
    return device::IsRefusingResultCode(node) ? WalkStep::Failure : WalkStep::Continue;
  });
  // Any outcome other than Success, including a walk that never decides, reads as not installed.
  return outcome == WalkOutcome::Success;
}

TEST(DeviceReplies, UnitListShowsTheKitToTheWalk) {
  mfpdevice::Scenario scenario;
  // The hard disk comes first with "open"; that open is ignored because inKit is still false.
  scenario.units = {{"HDD-1", "Hard Disk", "open"}, {"DSK-1", "Data Security Kit", "open"}};
  auto tree = device::ParseSoapReply(mfpdevice::ReplyDocument(Operation::GetSubunitList, scenario));
  ASSERT_TRUE(tree);
  EXPECT_TRUE(KitInstalled(*tree));

  // The kit is "closed", and the hard disk's device-id clears inKit before its "open" is reached.
  scenario.units = {{"DSK-1", "Data Security Kit", "closed"}, {"HDD-1", "Hard Disk", "open"}};
  tree = device::ParseSoapReply(mfpdevice::ReplyDocument(Operation::GetSubunitList, scenario));
  ASSERT_TRUE(tree);
  EXPECT_FALSE(KitInstalled(*tree));
}

TEST(DeviceReplies, PartnerAddressIsWithinTheTandemDepthLimit) {
  mfpdevice::Scenario scenario;
  scenario.partnerAddress = "10.0.0.7";
  auto tree = device::ParseSoapReply(mfpdevice::ReplyDocument(Operation::GetTandemPartner, scenario));
  ASSERT_TRUE(tree);
  std::string address;
  // The callback stops at the first "address" element and keeps its text; 10 is the walk limit the
  // address must fall within.
  WalkOutcome outcome = device::WalkReplyTree(*tree, 10, [&](const ReplyNode& node) {
    if (!EqualsIgnoringCase(node.string, "address")) return WalkStep::Continue;
    address = TextOf(&node);
    return WalkStep::Success;
  });
  EXPECT_EQ(outcome, WalkOutcome::Success);
  EXPECT_EQ(address, "10.0.0.7");
}

TEST(DeviceScenario, ReadsJsonAndRefusesUnknownKeys) {
  std::string error;
  // A null result-code leaves resultCode empty, and a folder given only name and password still
  // reads with dir true.
  auto scenario = mfpdevice::ScenarioFromJson(
      R"({"result-code": null, "folders": [{"name": "A", "password": true}], "http-status": 500,
          "chunked": true, "chunk-size": 10, "first-byte-delay-ms": 19000, "redirect-status": 307})",
      &error);
  ASSERT_TRUE(scenario) << error;
  EXPECT_FALSE(scenario->resultCode);
  ASSERT_EQ(scenario->folders->size(), 1u);
  EXPECT_TRUE((*scenario->folders)[0].password);
  EXPECT_TRUE((*scenario->folders)[0].dir);
  EXPECT_EQ(scenario->httpStatus, 500);
  EXPECT_EQ(scenario->firstByteDelayMs, 19000);
  EXPECT_EQ(scenario->redirectStatus, 307);

  // Each input must fail and fill error: the unknown key "folder", a negative chunk-size, a
  // non-string name, a top-level array and truncated JSON.
  for (const char* bad : {R"({"folder": []})", R"({"chunk-size": -1})", R"({"folders": [{"name": 3}]})", "[]", "{"}) {
    EXPECT_FALSE(mfpdevice::ScenarioFromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
