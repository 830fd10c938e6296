// The data browser list as the folder dialog uses it: items, cell callbacks, notifications and
// selection by the user and by the pane.
#include <gtest/gtest.h>

#include "platform/toolkit/data_browser.h"
#include "toolkit_fixture.h"

namespace pf::test {
namespace {

// Property ID of the list's only column, which matches columns="file" in SetUp's window. Cells
// asked for any other property get errDataBrowserPropertyNotSupported from ItemData.
constexpr DataBrowserPropertyID kFileProperty = FourCC("file");

struct Folder {
  std::string name;
  bool password;
};
// Per-list state that both callbacks reach through the control reference. folders backs items 5001
// upward. notes keeps every notification in arrival order, so a test can compare the whole
// sequence at once.
struct ListContext {
  std::vector<Folder> folders;
  std::vector<std::pair<DataBrowserItemID, DataBrowserItemNotification>> notes;
};

// Answers reads only: a set is refused. Every item reports container 1 as its parent. Item 5000 is
// the fixed top row, and any other item maps to folders[item - 5001]. So 5002 reads "Secret" and,
// because its password flag is true, also gets the lock icon.
OSStatus ItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                  DataBrowserItemDataRef data, bool set_value) {
  auto* context = static_cast<ListContext*>(GetControlReference(browser));
  if (set_value) return errDataBrowserPropertyNotSupported;
  if (property == kDataBrowserItemParentContainerProperty) return SetDataBrowserItemDataItemID(data, 1);
  if (property != kFileProperty) return errDataBrowserPropertyNotSupported;
  if (item == 5000) return SetDataBrowserItemDataText(data, "Main Folder");
  // An ID below 5001 makes this a huge unsigned index, so it fails the size check below. Such an
  // item leaves the cell empty but still returns noErr.
  const std::size_t i = item - 5001;
  if (i < context->folders.size()) {
    SetDataBrowserItemDataText(data, context->folders[i].name);
    if (context->folders[i].password) {
      IconRef lock;
      GetIconRef(kOnSystemDisk, kSystemIconsCreator, kLockedIcon, &lock);
      SetDataBrowserItemDataIcon(data, lock);
    }
  }
  return noErr;
}

// Records every notification unfiltered, including the selection-set-changed messages that carry
// item 0.
void Notification(ControlRef browser, DataBrowserItemID item, DataBrowserItemNotification message) {
  static_cast<ListContext*>(GetControlReference(browser))->notes.emplace_back(item, message);
}

class DataBrowserTest : public ToolkitTest {
 protected:
  // The order matters here. The control reference must be set before callbacks and items, because
  // both callbacks cast it to ListContext and dereference it. Notes raised while the items are
  // added are cleared last, so each test sees only its own.
  void SetUp() override {
    ToolkitTest::SetUp();
    window = MakeWindow(R"(<window name="Stored to" bounds="0 0 300 400">
      <control kind="data-browser" signature="psj1" id="105" columns="file" bounds="10 10 200 390"/></window>)");
    list = Find(window, "psj1", 105);
    context.folders = {{"Public", false}, {"Secret", true}};
    SetControlReference(list, &context);
    DataBrowserCallbacks callbacks;
    InitDataBrowserCallbacks(&callbacks);
    callbacks.itemDataCallback = ItemData;
    callbacks.itemNotificationCallback = Notification;
    ASSERT_EQ(SetDataBrowserCallbacks(list, &callbacks), noErr);
    const DataBrowserItemID items[] = {5000, 5001, 5002};
    // Adds the three items at the top level in one call. Their IDs fit ItemData's mapping: 5000 is
    // the main folder, and 5001 and 5002 are folders[0] and folders[1].
    ASSERT_EQ(AddDataBrowserItems(list, kDataBrowserNoItem, 3, items, kDataBrowserItemNoProperty), noErr);
    context.notes.clear();
  }
  Window* window = nullptr;
  Control* list = nullptr;
  ListContext context;
};

TEST_F(DataBrowserTest, CellsComeFromTheItemDataCallback) {
  EXPECT_EQ(GetDataBrowserCell(list, 5000, kFileProperty).text, "Main Folder");
  const auto secret = GetDataBrowserCell(list, 5002, kFileProperty);
  EXPECT_EQ(secret.text, "Secret");
  ASSERT_TRUE(secret.icon);
  EXPECT_EQ(secret.icon->type, kLockedIcon);
  // Public's password flag is false, so ItemData sets text but no icon.
  EXPECT_FALSE(GetDataBrowserCell(list, 5001, kFileProperty).icon);
  EXPECT_EQ(GetDataBrowserCell(list, 5001, FourCC("size")).status, errDataBrowserPropertyNotSupported);
}

// Assigning the main folder gives one Selected and one SetChanged. The user then choosing 5002
// deselects 5000 before selecting 5002, followed by a single SetChanged, for five notes in all.
TEST_F(DataBrowserTest, SelectionNotifiesDeselectedThenSelected) {
  const DataBrowserItemID main_folder = 5000;
  ASSERT_EQ(SetDataBrowserSelectedItems(list, 1, &main_folder, kDataBrowserItemsAssign), noErr);
  ASSERT_EQ(SelectListItem(list, 5002), noErr);
  using Note = std::pair<DataBrowserItemID, DataBrowserItemNotification>;
  EXPECT_EQ(context.notes, (std::vector<Note>{{5000, kDataBrowserItemSelected},
                                              {0, kDataBrowserSelectionSetChanged},
                                              {5000, kDataBrowserItemDeselected},
                                              {5002, kDataBrowserItemSelected},
                                              {0, kDataBrowserSelectionSetChanged}}));
  EXPECT_TRUE(IsDataBrowserItemSelected(list, 5002));
  EXPECT_FALSE(IsDataBrowserItemSelected(list, 5000));
  context.notes.clear();
  // The status is not checked here; only the absence of new notes matters.
  SelectListItem(list, 5002);
  EXPECT_TRUE(context.notes.empty()) << "choosing the selected item again changes nothing";
  // 7000 was never added to the list.
  EXPECT_EQ(SelectListItem(list, 7000), errDataBrowserItemNotFound);
}

// Removing from the root with a count of 0 and no item list removes every item. count is preset to
// 99 and the anchor to 1 so the test can see both being overwritten.
TEST_F(DataBrowserTest, RemovingAllItemsEmptiesListAndSelection) {
  SelectListItem(list, 5001);
  ASSERT_EQ(RemoveDataBrowserItems(list, kDataBrowserNoItem, 0, nullptr, kDataBrowserItemNoProperty), noErr);
  std::uint32_t count = 99;
  GetDataBrowserItemCount(list, kDataBrowserNoItem, false, kDataBrowserItemAnyState, &count);
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(IsDataBrowserItemSelected(list, 5001));
  DataBrowserItemID first = 1, last = 1;
  GetDataBrowserSelectionAnchor(list, &first, &last);
  EXPECT_EQ(first, kDataBrowserNoItem);
}

}  // namespace
}  // namespace pf::test
