// Entries for device services: the credential forms' decoders, the reply tree with its walk,
// and the readers the panes put on top of them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "device/base64.h"
#include "device/hex.h"
#include "device/reply_walk.h"
#include "device/soap_reply.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "panes/doccontrol/security_kit_reply.h"
#include "panes/jobcontrol/folder_list_reply.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/job_control_preferences.h"

namespace fuzz {
namespace {

using device::ReplyNode;
namespace jc = vantorel::jobcontrol;

// Elements have names, texts are never empty or white space alone and hold nothing below.
void CheckReplyTree(const ReplyNode& node) {
  switch (node.kind) {
    case ReplyNode::Kind::Document:
      Check(false, "a document inside the tree");
      break;
    case ReplyNode::Kind::Element:
      Check(!node.string.empty(), "elements have names");
      break;
    case ReplyNode::Kind::Text:
      Check(node.string.find_first_not_of(" \t\r\n") != std::string::npos, "no texts of white space alone");
      Check(node.children.empty(), "texts hold nothing");
      break;
  }
  for (const ReplyNode& child : node.children) CheckReplyTree(child);
}

// How often the walk examines nodes when the rule always goes on: a node once on entry and
// again after each child; false when the walk reached the depth limit and ended there.
bool CountVisits(const ReplyNode& node, int depth, int depthLimit, std::size_t* visits) {
  ++*visits;
  for (const ReplyNode& child : node.children) {
    if (depth + 1 >= depthLimit) return false;
    if (!CountVisits(child, depth + 1, depthLimit, visits)) return false;
    ++*visits;
  }
  return true;
}

void CheckWalk(const ReplyNode& root, int depthLimit) {
  std::size_t expected = 0;
  CountVisits(root, 0, depthLimit, &expected);
  std::size_t visits = 0;
  const device::WalkOutcome outcome = device::WalkReplyTree(root, depthLimit, [&](const ReplyNode&) {
    ++visits;
    return device::WalkStep::Continue;
  });
  Check(outcome == device::WalkOutcome::NoMatch, "a walk that is never stopped ends without a match");
  Check(visits == expected, "each node examined on entry and after each child");

  // A rule that stops at the last examination stops the walk there.
  std::size_t seen = 0;
  const device::WalkOutcome stopped = device::WalkReplyTree(root, depthLimit, [&](const ReplyNode&) {
    return ++seen == expected ? device::WalkStep::Failure : device::WalkStep::Continue;
  });
  Check(stopped == device::WalkOutcome::Failure && seen == expected, "the rule's answer ends the walk");
}

pf::Value FolderEntry(const char* name, bool added) {
  return pf::Value(pf::Dictionary{{jc::kFolderName, name},
                                  {jc::kFolderNeedsPassCode, false},
                                  {jc::kFolderIsFolder, true},
                                  {jc::kFolderAddedByUser, added}});
}

bool IsBoolean(const pf::Dictionary& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->second.AsBool();
}

}  // namespace

int Base64decodeEntry(const std::uint8_t* data, std::size_t size) {
  const std::string text(AsText(data, size));
  // Exactly the size the routine asks for, on the heap, so one byte too far is caught.
  std::vector<std::uint8_t> out(device::Base64decode_len(text));
  const std::size_t n = device::Base64decode(out, text);
  Check(n < out.size(), "result fits the area");
  Check(out[n] == 0, "zero byte after the result");
  // Re-encoding the bytes and decoding again gives the same bytes.
  out.resize(n);
  Check(device::Base64Decode(device::Base64Encode(out)) == out, "round trip");
  return 0;
}

int MyatoiEntry(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t count = data[0];
  const std::string_view hex = AsText(data + 1, size - 1);
  const std::string bytes = device::myatoi(hex, count);
  const std::size_t read = std::min(count, hex.size());
  Check(bytes.size() == (read + 1) / 2, "one byte per started pair");
  // On well-formed text the lenient and the strict decoder agree.
  if (read == hex.size()) {
    if (const auto strict = device::ParseHex(hex)) Check(*strict == bytes, "agrees with ParseHex");
  }
  Check(device::myatoi(device::myitoa(bytes), 2 * bytes.size()) == bytes, "round trip");
  return 0;
}

int SoapReplyEntry(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<ReplyNode> root = device::ParseSoapReply(AsText(data, size), &error);
  if (!root) {
    Check(!error.empty(), "a refused reply says why");
    return 0;
  }
  Check(root->kind == ReplyNode::Kind::Document && root->string.empty(), "the root is the document");
  Check(std::any_of(root->children.begin(), root->children.end(),
                    [](const ReplyNode& child) { return child.kind == ReplyNode::Kind::Element; }),
        "a reply has an element");
  for (const ReplyNode& child : root->children) CheckReplyTree(child);
  // The depth limits of the unit list and partner address readers.
  CheckWalk(*root, 20);
  CheckWalk(*root, 10);
  return 0;
}

int FolderListReplyEntry(const std::uint8_t* data, std::size_t size) {
  // The user's own folder stays; the device's old entry goes when a reply is taken.
  const pf::Array before = {FolderEntry("Mine", true), FolderEntry("Old", false)};
  vantorel::JobControlContext context;
  context.folderList = before;
  if (!jc::ConvertPList(&context, std::string(AsText(data, size)))) {
    Check(context.folderList == before, "a refused reply leaves the list as it was");
    return 0;
  }
  Check(context.folderList.has_value() && !context.folderList->empty() && context.folderList->front() == before.front(),
        "the user's own folders stay first");
  Check(context.folderList->size() <= 1 + jc::kMaxDeviceFolders, "a reply adds a bounded number");
  for (std::size_t i = 1; i < context.folderList->size(); ++i) {
    const pf::Dictionary* entry = (*context.folderList)[i].AsDictionary();
    Check(entry != nullptr, "entries are dictionaries");
    Check(IsBoolean(*entry, jc::kFolderNeedsPassCode) && IsBoolean(*entry, jc::kFolderIsFolder) &&
              IsBoolean(*entry, jc::kFolderAddedByUser),
          "entries hold their three flags");
    Check(*entry->at(jc::kFolderAddedByUser).AsBool() == false, "the device's entries are not the user's");
    if (const auto name = entry->find(jc::kFolderName); name != entry->end()) {
      const std::string* text = name->second.AsString();
      Check(text && !text->empty() && text->size() <= jc::kMaxFolderNameBytes,
            "a name is never empty nor longer than the cap");
    }
  }
  return 0;
}

int SecurityKitReplyEntry(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply = AsText(data, size);
  const std::optional<bool> kit = vantorel::doccontrol::ReadSecurityKitReply(reply);
  if (!device::ParseSoapReply(reply)) Check(!kit.has_value(), "a reply that does not parse is a failure");
  return 0;
}

}  // namespace fuzz
