// Moving nib controls into the dialog's user pane, and popups filled from UI lists.
#include "framework/controls.h"

#include "control_fixture.h"

namespace control_test {
namespace {

using PlacementTest = ControlFixture;
using MakeMenuTest = ControlFixture;

// MyGetEmbedControl finds the control in the nib window and moves it into the dialog's user pane.
// It offsets the control's bounds by the pane's top-left and shows it, even though it was hidden
// before.
TEST_F(PlacementTest, EmbedControlMovesByTheUserPaneOriginAndShowsIt) {
  pf::ControlRef pane = Find(kUserPane);
  pf::ControlRef label = Find(kLabel);
  pf::HideControl(label);
  pf::ControlRef placed = nullptr;
  ASSERT_EQ(MyGetEmbedControl(window(), {kSignature, kLabel}, &placed, pane), pf::noErr);
  EXPECT_EQ(placed, label);
  EXPECT_EQ(label->parent(), pane);
  EXPECT_EQ(label->window(), dialog());
  EXPECT_TRUE(label->visible());
  // Nib bounds {10, 20, 30, 120} moved by the pane's top 100 and left 50.
  EXPECT_EQ(label->bounds(), (pf::Rect{110, 70, 130, 170}));
}

// An unknown ID gives errUnknownControl. A null window or a null pane gives paramErr. The out
// pointer stays null through each failure.
TEST_F(PlacementTest, FailuresReportTheFailingStep) {
  pf::ControlRef pane = Find(kUserPane);
  pf::ControlRef placed = nullptr;
  EXPECT_EQ(MyGetEmbedControl(window(), {kSignature, 99}, &placed, pane), pf::errUnknownControl);
  EXPECT_EQ(MyGetEmbedControl(nullptr, {kSignature, kLabel}, &placed, pane), pf::paramErr);
  EXPECT_EQ(MyGetEmbedControl(window(), {kSignature, kLabel}, &placed, nullptr), pf::paramErr);
  EXPECT_EQ(placed, nullptr);
  pf::ControlRef label = Find(kLabel);
  // A control cannot be embedded into itself; that case has its own status.
  EXPECT_EQ(EmbedAndShowControl(label, label), pf::errCantEmbedIntoSelf);
}

// Starting from the fixture's {130, 20, 150, 120}, -10 vertical and +5 horizontal give {120, 25,
// 140, 125}. Both edges of each axis move, so the size is unchanged.
TEST_F(PlacementTest, AdjustControlBoundsMovesBothEdges) {
  pf::ControlRef button = Find(kButton);
  AdjustControlBounds(button, -10, 5);
  EXPECT_EQ(button->bounds(), (pf::Rect{120, 25, 140, 125}));
}

// MyMakeMenu replaces the popup's items with one item per list entry and shows each entry's text.
// A conflict flag that differs in case does not disable its item.
TEST_F(MakeMenuTest, ConflictingChoiceGivesADisabledItemAndItemOneIsChosen) {
  const UIList list = {{"ColorModel", "Color Mode", "Gray", "Grayscale", kConflictFalse},
                       {"ColorModel", "Color Mode", "CMYK", "Color", kConflictTrue},
                       {"ColorModel", "Color Mode", "Auto", "Automatic", "conflicttrue"}};
  pf::ControlRef popup = Find(kPopup);
  // The value starts at 2, so the later check shows the build resets it to 1, not merely leaves
  // it.
  pf::SetControlValue(popup, 2);
  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, popup, &list, list.size());
  ASSERT_EQ(menu, pf::GetControlPopupMenuHandle(popup));
  ASSERT_EQ(pf::CountMenuItems(menu), 3);  // the old items are gone
  const char* texts[] = {"Grayscale", "Color", "Automatic"};
  const bool enabled[] = {true, false, true};  // only the exact "ConflictTrue" disables
  for (pf::MenuItemIndex i = 1; i <= 3; ++i) {
    std::string text;
    ASSERT_EQ(pf::CopyMenuItemTextAsCFString(menu, i, &text), pf::noErr);
    EXPECT_EQ(text, texts[i - 1]);
    EXPECT_EQ(pf::IsMenuItemEnabled(menu, i), enabled[i - 1]) << i;
  }
  EXPECT_EQ(pf::GetControlValue(popup), 1);
  EXPECT_EQ(pf::GetControlMinimum(popup), 1);
  EXPECT_EQ(pf::GetControlMaximum(popup), 3);
}

// The count caps how many entries become items, and the range maximum follows it.
TEST_F(MakeMenuTest, CountLimitsTheItems) {
  const UIList list = {{"A", "A", "1", "One", kConflictFalse},
                       {"A", "A", "2", "Two", kConflictFalse},
                       {"A", "A", "3", "Three", kConflictFalse}};
  pf::ControlRef popup = Find(kPopup);
  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, popup, &list, 2);
  EXPECT_EQ(pf::CountMenuItems(menu), 2);
  EXPECT_EQ(pf::GetControlMaximum(popup), 2);
  // A count larger than the list is held to the list's size.
  MyMakeMenu(&menu, popup, &list, 10);  // past the end: the whole list, nothing read beyond it
  EXPECT_EQ(pf::CountMenuItems(menu), 3);
  EXPECT_EQ(pf::GetControlMaximum(popup), 3);
}

// With a null menu out, null list or null popup, nothing is built: menu stays null and the popup
// keeps its two fixture items.
TEST_F(MakeMenuTest, MissingArgumentsChangeNothing) {
  const UIList list = {{"A", "A", "1", "One", kConflictFalse}};
  pf::ControlRef popup = Find(kPopup);
  pf::MenuRef menu = nullptr;
  MyMakeMenu(nullptr, popup, &list, 1);
  MyMakeMenu(&menu, popup, nullptr, 1);
  MyMakeMenu(&menu, nullptr, &list, 1);
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(pf::CountMenuItems(pf::GetControlPopupMenuHandle(popup)), 2);
  // A push button has no popup menu, so the call also leaves menu null.
  MyMakeMenu(&menu, Find(kButton), &list, 1);  // a push button has no menu
  EXPECT_EQ(menu, nullptr);
}

}  // namespace
}  // namespace control_test
