#include "panes/jobcontrol/folder_list_reply.h"

#include <algorithm>
#include <string_view>

#include "panes/jobcontrol/folder_list.h"
#include "panes/jobcontrol/job_control_preferences.h"

namespace vantorel::jobcontrol {
namespace {

using device::ReplyNode;

// An element's text is its first child (texts of white space alone are dropped by the parser).
std::string ElementText(const ReplyNode& element) {
  const ReplyNode* first = element.FirstChild();
  return first && first->kind == ReplyNode::Kind::Text ? first->string : std::string{};
}

const ReplyNode* ChildElement(const ReplyNode& parent, std::string_view name) {
  for (const ReplyNode& child : parent.children) {
    if (child.kind == ReplyNode::Kind::Element && device::EqualsIgnoringCase(child.string, name)) return &child;
  }
  return nullptr;
}

bool ChildSaysTrue(const ReplyNode& parent, std::string_view name) {
  const ReplyNode* child = ChildElement(parent, name);
  return child && device::EqualsIgnoringCase(ElementText(*child), "true");
}

pf::Value FolderEntryFromReply(const ReplyNode& file) {
  pf::Dictionary entry{
      {kFolderNeedsPassCode, ChildSaysTrue(file, "password")},
      {kFolderIsFolder, ChildSaysTrue(file, "dir")},
      {kFolderAddedByUser, false},
  };
  if (const ReplyNode* name = ChildElement(file, "name")) {
    std::string text = ElementText(*name);
    if (!text.empty()) entry[kFolderName] = std::move(text);
  }
  return pf::Value(std::move(entry));
}

bool NameTooLong(const ReplyNode& file) {
  const ReplyNode* name = ChildElement(file, "name");
  return name && ElementText(*name).size() > kMaxFolderNameBytes;
}

// Entries the user added keep their "add" true; anything else (also a damaged entry read back
// from the preferences) came from the device and is replaced by the next reply.
bool AddedByUser(const pf::Value& entry) {
  const pf::Dictionary* folder = entry.AsDictionary();
  return folder && FolderEntryFlag(*folder, kFolderAddedByUser) == true;
}

}  // namespace

const ReplyNode* MyGetChild(const ReplyNode* node) { return node ? node->LastChild() : nullptr; }

bool ConvertPList(JobControlContext* context, std::string reply) {
  if (!context) return false;
  const std::optional<ReplyNode> document = device::ParseSoapReply(reply);
  reply = std::string{};  // the bytes are not needed once parsed
  if (!document) return false;

  const ReplyNode* response = MyGetChild(MyGetChild(MyGetChild(&*document)));
  if (!response) return false;
  const ReplyNode* result_code = ChildElement(*response, "result-code");
  const ReplyNode* files = ChildElement(*response, "files");
  if ((result_code && !device::EqualsIgnoringCase(ElementText(*result_code), "ok")) || !files) return false;

  pf::Array list = context->folderList.value_or(pf::Array{});
  list.erase(std::find_if_not(list.begin(), list.end(), AddedByUser), list.end());
  std::size_t taken = 0;
  for (const ReplyNode& file : files->children) {
    if (taken == kMaxDeviceFolders) break;
    if (file.kind != ReplyNode::Kind::Element || NameTooLong(file)) continue;
    list.push_back(FolderEntryFromReply(file));
    ++taken;
  }
  context->folderList = std::move(list);
  return true;
}

}  // namespace vantorel::jobcontrol
