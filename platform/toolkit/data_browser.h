#pragma once
// The data browser list view: items (ids) in one container, columns named by property ids,
// cell contents asked from the pane's item-data callback, notifications to its notification
// callback, and a selection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/icons.h"

namespace pf {

constexpr DataBrowserItemID kDataBrowserNoItem = 0;
constexpr DataBrowserPropertyID kDataBrowserItemNoProperty = 0;
constexpr DataBrowserPropertyID kDataBrowserItemIsActiveProperty = 1;
constexpr DataBrowserPropertyID kDataBrowserItemIsSelectableProperty = 2;
constexpr DataBrowserPropertyID kDataBrowserItemIsContainerProperty = 4;
constexpr DataBrowserPropertyID kDataBrowserItemParentContainerProperty = 11;

constexpr DataBrowserItemNotification kDataBrowserItemAdded = 1;
constexpr DataBrowserItemNotification kDataBrowserItemRemoved = 2;
constexpr DataBrowserItemNotification kDataBrowserItemSelected = 5;
constexpr DataBrowserItemNotification kDataBrowserItemDeselected = 6;
constexpr DataBrowserItemNotification kDataBrowserItemDoubleClicked = 7;
constexpr DataBrowserItemNotification kDataBrowserSelectionSetChanged = 14;

using DataBrowserSetOption = std::uint32_t;
constexpr DataBrowserSetOption kDataBrowserItemsAdd = 0;
constexpr DataBrowserSetOption kDataBrowserItemsAssign = 1;
constexpr DataBrowserSetOption kDataBrowserItemsToggle = 2;
constexpr DataBrowserSetOption kDataBrowserItemsRemove = 3;

using DataBrowserItemState = std::uint32_t;
constexpr DataBrowserItemState kDataBrowserItemAnyState = 0xFFFFFFFF;
constexpr DataBrowserItemState kDataBrowserItemIsSelected = 1;

// What a data callback fills for one cell.
struct DataBrowserItemData {
  DataBrowserItemID item = kDataBrowserNoItem;
  DataBrowserPropertyID property = kDataBrowserItemNoProperty;
  std::optional<std::string> text;
  std::optional<IconRef> icon;
  std::optional<DataBrowserItemID> item_id;  // for the parent-container property
  std::optional<bool> boolean;
};

constexpr std::uint32_t kDataBrowserLatestCallbacks = 0;
OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks);
OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks);
OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* out);

// Items go in the root container (kDataBrowserNoItem); ids already present are skipped.
// Each added item is notified with kDataBrowserItemAdded.
OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, std::uint32_t count,
                             const DataBrowserItemID* items, DataBrowserPropertyID presort_property);
// count 0 and items nullptr remove every item. Removed items leave the selection.
OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, std::uint32_t count,
                                const DataBrowserItemID* items, DataBrowserPropertyID presort_property);
OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID container, bool recurse,
                                 DataBrowserItemState state, std::uint32_t* out);
// Notifies kDataBrowserItemDeselected / kDataBrowserItemSelected per changed item, then
// kDataBrowserSelectionSetChanged. A single-selection list keeps the last item given.
OSStatus SetDataBrowserSelectedItems(ControlRef browser, std::uint32_t count, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation);
bool IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item);
OSStatus GetDataBrowserSelectionAnchor(ControlRef browser, DataBrowserItemID* first, DataBrowserItemID* last);
OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                               std::uint32_t options);
// Tells the front end that the cells of these items (all when count is 0) changed.
OSStatus UpdateDataBrowserItems(ControlRef browser, DataBrowserItemID container, std::uint32_t count,
                                const DataBrowserItemID* items, DataBrowserPropertyID presort_property,
                                DataBrowserPropertyID property);
OSStatus AddDataBrowserColumn(ControlRef browser, DataBrowserPropertyID property);

// For data callbacks.
OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef data, const std::string& text);
OSStatus SetDataBrowserItemDataIcon(DataBrowserItemDataRef data, IconRef icon);
OSStatus SetDataBrowserItemDataItemID(DataBrowserItemDataRef data, DataBrowserItemID item);
OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef data, bool value);
OSStatus GetDataBrowserItemDataProperty(DataBrowserItemDataRef data, DataBrowserPropertyID* out);

// For front ends and tests: one cell, asked from the item-data callback now. `status` is the
// callback's result (errDataBrowserPropertyNotSupported without a callback).
struct DataBrowserCell {
  OSStatus status = noErr;
  std::optional<std::string> text;
  std::optional<IconRef> icon;
};
DataBrowserCell GetDataBrowserCell(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property);

}  // namespace pf
