/*
 * Maps folder dialog items to entries of the pane's folder list and reads typed values from an
 * entry, giving nothing for absent or mistyped values.
 */
#include "panes/jobcontrol/folder_list.h"

namespace vantorel::jobcontrol {

const pf::Dictionary* FolderListEntry(const JobControlContext& context, std::int64_t item) {
  if (!context.folderList || item <= kMainFolderItem) return nullptr;
  // Item 5001 maps to index 0; an item past the list's end gives nullptr.
  const auto index = static_cast<std::uint64_t>(item - kMainFolderItem - 1);
  if (index >= context.folderList->size()) return nullptr;
  return (*context.folderList)[index].AsDictionary();
}

const std::string* FolderEntryString(const pf::Dictionary& entry, const char* key) {
  const auto found = entry.find(key);
  return found == entry.end() ? nullptr : found->second.AsString();
}

std::optional<bool> FolderEntryFlag(const pf::Dictionary& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->second.AsBool()) return std::nullopt;
  return *found->second.AsBool();
}

}  // namespace vantorel::jobcontrol
