/*
 * Feeds the folder dialog's data browser list. InstallDataBrowserCallbacks hooks up two callbacks:
 * MyGetSetItemData draws each cell on demand, and MyItemNotification reacts to selections. Both
 * callbacks find the pane context through the list's control reference and read the folder list
 * and selectedFolderItem from it. MySetDataBrowser rebuilds the item IDs from the folder count.
 * ShowSelectedFolder then selects the remembered item, so a selection can only land on an item
 * MySetDataBrowser has added. The lock icon is fetched once and cached in the context.
 */
#include "panes/jobcontrol/folder_list_view.h"

#include <numeric>
#include <vector>

#include "framework/controls.h"
#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/folder_list.h"
#include "panes/jobcontrol/job_control_preferences.h"

namespace vantorel::jobcontrol {
namespace {

// Null when the reference holds no context, and every caller checks for that.
JobControlContext* ListContext(pf::ControlRef list) {
  return ContextOf<JobControlContext>(pf::GetControlReference(list));
}

void EnablePassCode(const FolderDialogControls& d, bool enabled) {
  EnableControl(d.passCodeLabel, enabled);
  EnableControl(d.passCode, enabled);
  EnableControl(d.passCodeLock, enabled);
}

// Fetched from the system icons on first use and kept in context.folderLockIcon; when the lookup
// fails nothing is cached, so the next cell tries again.
std::optional<pf::IconRef> LockIcon(JobControlContext& context) {
  if (!context.folderLockIcon) {
    pf::IconRef icon;
    if (pf::GetIconRef(pf::kOnSystemDisk, pf::kSystemIconsCreator, pf::kLockedIcon, &icon) != pf::noErr)
      return std::nullopt;
    context.folderLockIcon = icon;
  }
  return context.folderLockIcon;
}

// Zero while no folder list is held, so the list then shows only the main folder.
std::size_t FolderCount(const JobControlContext& context) {
  return context.folderList ? context.folderList->size() : 0;
}

}  // namespace

pf::OSStatus InstallDataBrowserCallbacks(pf::ControlRef list) {
  pf::DataBrowserCallbacks callbacks;
  pf::InitDataBrowserCallbacks(&callbacks);
  callbacks.itemDataCallback = MyGetSetItemData;
  callbacks.itemNotificationCallback = MyItemNotification;
  return pf::SetDataBrowserCallbacks(list, &callbacks);
}

pf::OSStatus MyGetSetItemData(pf::ControlRef list, pf::DataBrowserItemID item, pf::DataBrowserPropertyID property,
                              pf::DataBrowserItemDataRef item_data, bool set_value) {
  // The list is read-only, so no cell can be edited.
  if (set_value) return pf::errDataBrowserPropertyNotSupported;
  // Every item, the main folder included, reports container 1 as its parent, so the list stays
  // flat.
  if (property == pf::kDataBrowserItemParentContainerProperty) return pf::SetDataBrowserItemDataItemID(item_data, 1);
  if (property != kFileColumnProperty) return pf::errDataBrowserPropertyNotSupported;
  JobControlContext* context = ListContext(list);
  if (!context) return pf::noErr;
  if (item == static_cast<pf::DataBrowserItemID>(kMainFolderItem))
    return pf::SetDataBrowserItemDataText(item_data, context->mainFolderName.value_or(kMainFolderText));
  const pf::Dictionary* entry = FolderListEntry(*context, item);
  // FolderEntryFlag yields an optional, and a missing flag counts like false, so only entries
  // marked as folders get a name.
  if (!entry || FolderEntryFlag(*entry, kFolderIsFolder) != true) return pf::noErr;
  if (const std::string* name = FolderEntryString(*entry, kFolderName)) pf::SetDataBrowserItemDataText(item_data, *name);
  if (FolderEntryFlag(*entry, kFolderNeedsPassCode) == true) {
    // A failed icon lookup still leaves the name shown.
    if (const auto icon = LockIcon(*context)) pf::SetDataBrowserItemDataIcon(item_data, *icon);
  }
  return pf::noErr;
}

void MyItemNotification(pf::ControlRef list, pf::DataBrowserItemID item, pf::DataBrowserItemNotification message) {
  // Only selection matters; every other message leaves the selection and the controls as they are.
  if (message != pf::kDataBrowserItemSelected) return;
  JobControlContext* context = ListContext(list);
  if (!context) return;
  if (item == static_cast<pf::DataBrowserItemID>(kMainFolderItem)) {
    EnablePassCode(context->folderDialog.controls, false);
    context->selectedFolderItem = kMainFolderItem;
    return;
  }
  const pf::Dictionary* entry = FolderListEntry(*context, item);
  // An unknown item, or one without a name, leaves both the selection and the pass code controls
  // as they were.
  if (!entry || !FolderEntryString(*entry, kFolderName)) return;
  const std::optional<bool> needs_pass_code = FolderEntryFlag(*entry, kFolderNeedsPassCode);
  if (!needs_pass_code) return;
  EnablePassCode(context->folderDialog.controls, *needs_pass_code);
  context->selectedFolderItem = static_cast<std::int32_t>(item);
}

void MySetDataBrowser(JobControlContext* context) {
  if (!context || !context->folderDialog.controls.list) return;
  pf::ControlRef list = context->folderDialog.controls.list;
  // The list always shows the main folder, also before the first folder list was read.
  std::vector<pf::DataBrowserItemID> items(FolderCount(*context) + 1);
  // Items are consecutive IDs from kMainFolderItem: with 3 folders the vector holds
  // kMainFolderItem to kMainFolderItem + 3, four items.
  std::iota(items.begin(), items.end(), static_cast<pf::DataBrowserItemID>(kMainFolderItem));
  // All items are removed first, so refilling never adds an ID twice.
  pf::RemoveDataBrowserItems(list, pf::kDataBrowserNoItem, 0, nullptr, pf::kDataBrowserItemNoProperty);
  pf::AddDataBrowserItems(list, pf::kDataBrowserNoItem, static_cast<std::uint32_t>(items.size()), items.data(),
                          pf::kDataBrowserItemNoProperty);
}

void ShowSelectedFolder(JobControlContext& context) {
  pf::ControlRef list = context.folderDialog.controls.list;
  if (!list) return;
  auto item = static_cast<pf::DataBrowserItemID>(context.selectedFolderItem);
  // An item out of range falls back to the main folder: with 3 folders, selectedFolderItem of
  // kMainFolderItem + 4 gives offset 4 > 3. A value below kMainFolderItem also falls back.
  if (context.selectedFolderItem < kMainFolderItem ||
      static_cast<std::size_t>(context.selectedFolderItem - kMainFolderItem) > FolderCount(context))
    item = kMainFolderItem;
  pf::SetDataBrowserSelectedItems(list, 1, &item, pf::kDataBrowserItemsAssign);
}

}  // namespace vantorel::jobcontrol
