/*
 * Runs the data browser list on the model reached through a control handle: a flat item list in
 * insertion order, a selection set, column property ids and the pane's callbacks. Each changing
 * call first checks the handle with Check and then changes the model. It then tells the front end
 * through detail::NotifyControl, and only after that calls the pane's notification callback once
 * per item. It stops as soon as a callback has disposed the browser. Cell contents are not stored;
 * GetDataBrowserCell asks the item-data callback each time.
 */
#include "platform/toolkit/data_browser.h"

#include <algorithm>

#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

// Null for a disposed handle or for a control without a browser model, so callers test one
// pointer.
DataBrowserModel* Model(ControlRef c) {
  return IsValidControlHandle(c) ? c->browser() : nullptr;
}

// A disposed handle gives controlHandleInvalidErr before it is used; a live control of another
// kind gives errDataNotSupported. noErr is zero, which lets callers write `if (OSStatus st =
// Check(...)) return st;`.
OSStatus Check(ControlRef c) {
  if (!IsValidControlHandle(c)) return controlHandleInvalidErr;
  return c->browser() ? noErr : errDataNotSupported;
}

// Calls the pane's notification callback; false when the browser went away meanwhile.
bool Notify(ControlRef browser, DataBrowserItemID item, DataBrowserItemNotification message) {
  auto* model = Model(browser);
  if (!model) return false;
  if (auto callback = model->callbacks.itemNotificationCallback) {
    // The lifetime token is taken before the call because the callback may dispose the browser;
    // once it has expired, callers must not touch the browser or its model again.
    const auto alive = browser->lifetime();
    callback(browser, item, message);
    return !alive.expired();
  }
  return true;
}

// Linear search over the vector; AddDataBrowserItems keeps it free of duplicates.
bool Contains(const DataBrowserModel& m, DataBrowserItemID item) {
  return std::find(m.items.begin(), m.items.end(), item) != m.items.end();
}

}  // namespace

OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks) {
  if (!callbacks) return paramErr;
  *callbacks = DataBrowserCallbacks{};
  return noErr;
}

OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks) {
  if (OSStatus st = Check(browser)) return st;
  if (!callbacks) return paramErr;
  browser->browser()->callbacks = *callbacks;
  // kListItems is sent because a new item-data callback can change every cell's contents.
  detail::NotifyControl(browser, ControlChange::kListItems);
  return noErr;
}

OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* out) {
  if (OSStatus st = Check(browser)) return st;
  if (!out) return paramErr;
  *out = browser->browser()->callbacks;
  return noErr;
}

OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID, std::uint32_t count,
                             const DataBrowserItemID* items, DataBrowserPropertyID) {
  if (OSStatus st = Check(browser)) return st;
  // count 0 with null items adds nothing but still notifies the front end.
  if (count > 0 && !items) return paramErr;
  std::vector<DataBrowserItemID> added;
  auto& model = *browser->browser();
  for (std::uint32_t i = 0; i < count; ++i) {
    // Skips id 0 and ids already present, including repeats within one call: items {3, 3, 0} adds
    // 3 once.
    if (items[i] == kDataBrowserNoItem || Contains(model, items[i])) continue;
    model.items.push_back(items[i]);
    added.push_back(items[i]);
  }
  // The front end learns of every new item before any pane callback runs, so each callback sees
  // the whole list.
  detail::NotifyControl(browser, ControlChange::kListItems);
  for (auto item : added) {
    // Stops when a callback disposed the browser, since `model` would then dangle.
    if (!Notify(browser, item, kDataBrowserItemAdded)) break;
  }
  return noErr;
}

OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID, std::uint32_t count,
                                const DataBrowserItemID* items, DataBrowserPropertyID) {
  if (OSStatus st = Check(browser)) return st;
  if (count > 0 && !items) return paramErr;
  auto& model = *browser->browser();
  std::vector<DataBrowserItemID> removed;
  // count 0 empties the list in one swap; `removed` then holds the old items in list order.
  if (count == 0) {
    removed.swap(model.items);
  } else {
    for (std::uint32_t i = 0; i < count; ++i) {
      // Ids not in the list are ignored; an id repeated in the request is removed once because the
      // second find fails.
      auto it = std::find(model.items.begin(), model.items.end(), items[i]);
      if (it == model.items.end()) continue;
      model.items.erase(it);
      removed.push_back(items[i]);
    }
  }
  bool selection_changed = false;
  // kListSelection is sent only when at least one removed item was selected.
  for (auto item : removed) selection_changed |= model.selection.erase(item) > 0;
  detail::NotifyControl(browser, ControlChange::kListItems);
  if (selection_changed) detail::NotifyControl(browser, ControlChange::kListSelection);
  for (auto item : removed) {
    if (!Notify(browser, item, kDataBrowserItemRemoved)) break;
  }
  return noErr;
}

OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID, bool, DataBrowserItemState state,
                                 std::uint32_t* out) {
  if (OSStatus st = Check(browser)) return st;
  if (!out) return paramErr;
  const auto& model = *browser->browser();
  *out = static_cast<std::uint32_t>(state == kDataBrowserItemIsSelected ? model.selection.size() : model.items.size());
  return noErr;
}

OSStatus SetDataBrowserSelectedItems(ControlRef browser, std::uint32_t count, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation) {
  if (OSStatus st = Check(browser)) return st;
  if (count > 0 && !items) return paramErr;
  auto& model = *browser->browser();
  // Works on a copy so the result can be compared and diffed against the old selection before it
  // is committed.
  std::set<DataBrowserItemID> next = model.selection;
  std::vector<DataBrowserItemID> given;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Given ids that are not in the list are dropped silently.
    if (Contains(model, items[i])) given.push_back(items[i]);
  }
  switch (operation) {
    case kDataBrowserItemsAssign:
      next.clear();
      [[fallthrough]];
    case kDataBrowserItemsAdd:
      for (auto item : given) {
        // In a single-selection list each given item replaces the one before, so the last wins:
        // Assign {4, 7} leaves {7}.
        if (model.single_selection) next.clear();
        next.insert(item);
      }
      break;
    case kDataBrowserItemsToggle:
      for (auto item : given) {
        // erase returning 0 means the item was unselected, so it is added. Selection {2} toggled
        // with {2, 5} in a multi-selection list gives {5}.
        if (next.erase(item) == 0) {
          if (model.single_selection) next.clear();
          next.insert(item);
        }
      }
      break;
    case kDataBrowserItemsRemove:
      for (auto item : given) next.erase(item);
      break;
    default:
      // An unknown operation fails before anything changes.
      return paramErr;
  }
  // An unchanged selection sends no notification at all.
  if (next == model.selection) return noErr;
  std::vector<DataBrowserItemID> deselected, selected;
  // Both inputs are sorted std::sets, as set_difference needs; deselected is old minus new and
  // selected is new minus old, each in ascending id order.
  std::set_difference(model.selection.begin(), model.selection.end(), next.begin(), next.end(),
                      std::back_inserter(deselected));
  std::set_difference(next.begin(), next.end(), model.selection.begin(), model.selection.end(),
                      std::back_inserter(selected));
  model.selection = std::move(next);
  detail::NotifyControl(browser, ControlChange::kListSelection);
  for (auto item : deselected) {
    // Deselections come before selections. If a callback disposes the browser, the remaining
    // notifications, SelectionSetChanged included, are skipped, but the new selection is already
    // stored.
    if (!Notify(browser, item, kDataBrowserItemDeselected)) return noErr;
  }
  for (auto item : selected) {
    if (!Notify(browser, item, kDataBrowserItemSelected)) return noErr;
  }
  Notify(browser, kDataBrowserNoItem, kDataBrowserSelectionSetChanged);
  return noErr;
}

bool IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item) {
  auto* model = Model(browser);
  return model && model->selection.count(item) > 0;
}

OSStatus GetDataBrowserSelectionAnchor(ControlRef browser, DataBrowserItemID* first, DataBrowserItemID* last) {
  if (OSStatus st = Check(browser)) return st;
  const auto& model = *browser->browser();
  DataBrowserItemID f = kDataBrowserNoItem, l = kDataBrowserNoItem;
  // First and last follow list order, not id order: for items {9, 4, 6} with 4 and 9 selected,
  // first is 9 and last is 4. An empty selection leaves both kDataBrowserNoItem.
  for (auto item : model.items) {  // in list order
    if (!model.selection.count(item)) continue;
    if (f == kDataBrowserNoItem) f = item;
    l = item;
  }
  if (first) *first = f;
  if (last) *last = l;
  return noErr;
}

OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID, std::uint32_t) {
  if (OSStatus st = Check(browser)) return st;
  return Contains(*browser->browser(), item) ? noErr : errDataBrowserItemNotFound;
}

OSStatus UpdateDataBrowserItems(ControlRef browser, DataBrowserItemID, std::uint32_t, const DataBrowserItemID*,
                                DataBrowserPropertyID, DataBrowserPropertyID) {
  if (OSStatus st = Check(browser)) return st;
  // The item, container and property arguments are ignored; the front end is always told that all
  // items changed.
  detail::NotifyControl(browser, ControlChange::kListItems);
  return noErr;
}

OSStatus AddDataBrowserColumn(ControlRef browser, DataBrowserPropertyID property) {
  if (OSStatus st = Check(browser)) return st;
  // Duplicates are not checked, so adding a property twice gives two columns.
  browser->browser()->columns.push_back(property);
  detail::NotifyControl(browser, ControlChange::kListItems);
  return noErr;
}

OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef data, const std::string& text) {
  if (!data) return paramErr;
  // Setting an optional marks the field as supplied by the callback; GetDataBrowserCell reads back
  // only text and icon.
  data->text = text;
  return noErr;
}

OSStatus SetDataBrowserItemDataIcon(DataBrowserItemDataRef data, IconRef icon) {
  if (!data) return paramErr;
  data->icon = icon;
  return noErr;
}

OSStatus SetDataBrowserItemDataItemID(DataBrowserItemDataRef data, DataBrowserItemID item) {
  if (!data) return paramErr;
  data->item_id = item;
  return noErr;
}

OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef data, bool value) {
  if (!data) return paramErr;
  data->boolean = value;
  return noErr;
}

OSStatus GetDataBrowserItemDataProperty(DataBrowserItemDataRef data, DataBrowserPropertyID* out) {
  if (!data || !out) return paramErr;
  *out = data->property;
  return noErr;
}

DataBrowserCell GetDataBrowserCell(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property) {
  DataBrowserCell cell;
  if (OSStatus st = Check(browser)) {
    cell.status = st;
    return cell;
  }
  auto callback = browser->browser()->callbacks.itemDataCallback;
  if (!callback) {
    cell.status = errDataBrowserPropertyNotSupported;
    return cell;
  }
  DataBrowserItemData data;
  data.item = item;
  data.property = property;
  // The final false passes the request as a get. The status is the callback's own, and text and
  // icon are copied even when it is an error.
  cell.status = callback(browser, item, property, &data, false);
  cell.text = std::move(data.text);
  cell.icon = data.icon;
  return cell;
}

}  // namespace pf
