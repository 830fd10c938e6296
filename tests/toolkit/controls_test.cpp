// The control model: dimming through groups, embedding and ownership, control data, menus,
// change notifications and stale handles.
#include <gtest/gtest.h>

#include <cstring>

#include "toolkit_fixture.h"

namespace pf::test {
namespace {

// Every control carries the signature psjc so Find resolves it by id. Bounds are top, left,
// bottom, right relative to the embedder: the field at 60 10 inside the group at 100 50 ends up at
// 160 60.
const char* const kNibWindow = R"(
  <window name="Pane" bounds="0 0 300 400" signature="psjc">
    <control kind="group-box" id="200" bounds="100 50 200 350">
      <control kind="radio-group" id="210" value="1" bounds="10 10 50 150">
        <control kind="radio-button" title="A" bounds="0 0 20 140"/>
        <control kind="radio-button" title="B" bounds="20 0 40 140"/>
      </control>
      <control kind="edit-text" id="225" text="1234" bounds="60 10 80 150"/>
      <control kind="bevel-button" id="227" toggles="true" icon="ulck" bounds="60 160 80 180"/>
    </control>
    <control kind="static-text" id="310" text="Login Name:" bounds="10 10 30 100"/>
    <control kind="password-edit-text" id="325" text="s3crët" bounds="40 10 60 100"/>
    <control kind="popup-button" id="243" bounds="70 10 90 100">
      <item text="Arial"/><item text="Courier"/>
    </control>
    <control kind="tab" id="500" bounds="210 10 290 390"><tab title="One"/><tab title="Two"/></control>
    <control kind="progress-indicator" id="300" indeterminate="true" bounds="10 300 20 390"/>
    <control kind="push-button" id="1" title="OK" bounds="270 300 290 390"/>
  </window>)";

class ControlsTest : public ToolkitTest {
 protected:
  // Each test gets a fresh window from the nib, and the pointers found here are followed only
  // until a test disposes of the window or the group.
  void SetUp() override {
    ToolkitTest::SetUp();
    window = MakeWindow(kNibWindow);
    group = Find(window, "psjc", 200);
    radios = Find(window, "psjc", 210);
    pin = Find(window, "psjc", 225);
    lock = Find(window, "psjc", 227);
    label = Find(window, "psjc", 310);
    password = Find(window, "psjc", 325);
    popup = Find(window, "psjc", 243);
  }
  Window* window = nullptr;
  Control *group = nullptr, *radios = nullptr, *pin = nullptr, *lock = nullptr, *label = nullptr;
  Control *password = nullptr, *popup = nullptr;
};

TEST_F(ControlsTest, DimmingAGroupDimsEverythingInsideAndKeepsTheirOwnState) {
  // The field is dimmed on its own before the group is, so that undimming the group later shows
  // the two states are kept apart.
  HiliteControl(pin, kControlInactivePart);
  HiliteControl(group, kControlInactivePart);
  // The group's dimming reaches every level below it, down to a radio button inside the radio
  // group.
  for (Control* c : {group, radios, radios->children()[1].get(), pin, lock}) {
    EXPECT_EQ(GetControlHilite(c), kControlInactivePart);
    EXPECT_FALSE(IsControlActive(c));
  }
  // Dimmed controls refuse clicks and keys with an error, and the radio value stays at 1.
  EXPECT_EQ(ClickControl(radios, 2), errControlHiddenOrDisabled);
  EXPECT_EQ(TypeKey(pin, '5'), errControlHiddenOrDisabled);
  EXPECT_EQ(GetControlValue(radios), 1);

  // kControlNoPart lifts only the group's dimming: the lock comes back, while the field keeps the
  // dimming it was given itself.
  HiliteControl(group, kControlNoPart);
  EXPECT_TRUE(IsControlActive(lock));
  EXPECT_FALSE(IsControlActive(pin)) << "its own dimming outlives the group's";
  EXPECT_EQ(ClickControl(radios, 2), noErr);
  EXPECT_EQ(GetControlValue(radios), 2);
}

TEST_F(ControlsTest, HiddenGroupHidesItsControlsAndTakesTheFocusAway) {
  // The field takes the focus first, so that hiding the group has a focus to clear.
  ASSERT_EQ(SetKeyboardFocus(window, pin, kControlFocusNextPart), noErr);
  HideControl(group);
  EXPECT_FALSE(IsControlVisible(pin));
  // own_visible is the field's own flag, still set; IsControlVisible also counts the hidden group.
  EXPECT_TRUE(pin->own_visible());
  EXPECT_EQ(window->focus(), nullptr);
  // A field under a hidden group cannot take the focus, and the bevel button cannot take it at
  // all; the two cases return different errors.
  EXPECT_EQ(SetKeyboardFocus(window, pin, kControlFocusNextPart), errCouldntSetFocus);
  EXPECT_EQ(SetKeyboardFocus(window, lock, kControlFocusNextPart), errControlDoesntSupportFocus);
  ShowControl(group);
  EXPECT_TRUE(IsControlVisible(pin));
}

TEST_F(ControlsTest, EmbeddedControlsOutliveTheirNibWindowAndMoveWithTheirGroup) {
  Window* dialog = nullptr;
  const Rect frame{0, 0, 600, 800};
  ASSERT_EQ(CreateNewWindow("Print", &frame, &dialog), noErr);
  const Rect pane_bounds{40, 20, 540, 780};
  Control* user_pane = nullptr;
  ASSERT_EQ(CreateUserPaneControl(dialog, &pane_bounds, 0, &user_pane), noErr);
  Recorder rec;
  // The recorder goes on the radios before the move, so the later click shows handlers stay
  // attached through the embed and the window's disposal.
  rec.Install(radios, "radios", {{kEventClassControl, kEventControlHit}});
  SetKeyboardFocus(window, pin, kControlFocusNextPart);

  // What a pane does with its nib: move by the pane's top-left, embed, dispose of the nib window.
  Rect r;
  GetControlBounds(group, &r);
  const Rect pin_before = pin->bounds();
  // Adding the pane's top 40 and left 20 turns the group's 100 50 200 350 into 140 70 240 370, and
  // the field's top moves from 160 to 200 with it.
  r.top += pane_bounds.top, r.bottom += pane_bounds.top, r.left += pane_bounds.left, r.right += pane_bounds.left;
  SetControlBounds(group, &r);
  EXPECT_EQ(pin->bounds().top, pin_before.top + pane_bounds.top) << "sub-controls travel with the group";
  ASSERT_EQ(EmbedControl(group, user_pane), noErr);
  EXPECT_EQ(window->focus(), nullptr) << "the old window forgets a focus that left it";
  // The nib window is disposed of only after the embed, so the group it held now lives in the
  // dialog and survives.
  DisposeWindow(window);

  ASSERT_TRUE(IsValidControlHandle(group));
  EXPECT_EQ(GetControlOwner(pin), dialog);
  EXPECT_EQ(group->parent(), user_pane);
  ShowWindow(dialog);
  EXPECT_EQ(ClickControl(radios, 2), noErr);
  EXPECT_EQ(rec.log.size(), 1u) << "handlers travel with their control";

  // Embedding user_pane into group would put it inside its own descendant; the root cannot be
  // moved; and the field pin cannot hold controls.
  EXPECT_EQ(EmbedControl(user_pane, group), errCantEmbedIntoSelf);
  EXPECT_EQ(EmbedControl(dialog->root(), user_pane), errCantEmbedRoot);
  EXPECT_EQ(EmbedControl(radios, pin), errControlIsNotEmbedder);
}

TEST_F(ControlsTest, SubControlWalkAndLookupById) {
  std::uint16_t count = 0;
  // Only direct children count: the radio group, the field and the lock make 3, and the two radio
  // buttons belong to the radio group.
  ASSERT_EQ(CountSubControls(group, &count), noErr);
  EXPECT_EQ(count, 3);
  Control* second = nullptr;
  // Indexes start at 1, so index 2 is the field with id 225 and index 4 lies past the three
  // children.
  ASSERT_EQ(GetIndexedSubControl(group, 2, &second), noErr);
  ControlID id;
  GetControlID(second, &id);
  EXPECT_EQ(id, (ControlID{FourCC("psjc"), 225}));
  EXPECT_EQ(GetIndexedSubControl(group, 4, &second), paramErr);
  EXPECT_EQ(CountSubControls(pin, &count), errControlIsNotEmbedder);
  const ControlID missing{FourCC("psjc"), 999};
  Control* found = nullptr;
  EXPECT_EQ(GetControlByID(window, &missing, &found), errUnknownControl);
  EXPECT_EQ(pin->bounds(), (Rect{160, 60, 180, 200})) << "nib bounds are relative to the embedder";
}

TEST_F(ControlsTest, TextDataCopiesWhatFitsAndReportsTheFullLength) {
  std::string long_text(300, 'x');
  // The 300-character text is read into a 255-byte buffer; the call still succeeds and actual
  // reports the full 300.
  ASSERT_EQ(SetControlData(pin, 0, kControlEditTextTextTag, long_text.size(), long_text.data()), noErr);
  char buffer[255];
  std::size_t actual = 0;
  ASSERT_EQ(GetControlData(pin, 0, kControlEditTextTextTag, sizeof buffer, buffer, &actual), noErr);
  EXPECT_EQ(actual, 300u);

  std::string s;
  // String tags fill a std::string, so the size passed is sizeof the string; a size of 4 is
  // refused as a mismatch.
  ASSERT_EQ(GetControlData(label, 0, kControlStaticTextCFStringTag, sizeof s, &s, nullptr), noErr);
  EXPECT_EQ(s, "Login Name:");
  EXPECT_EQ(GetControlData(label, 0, kControlStaticTextCFStringTag, 4, &s, nullptr), errDataSizeMismatch);
  std::int16_t height = 0;
  EXPECT_EQ(GetControlData(label, 0, kControlStaticTextTextHeightTag, sizeof height, &height, nullptr), noErr);
  EXPECT_EQ(height, 16);
}

TEST_F(ControlsTest, PasswordFieldMasksItsTextOutsideThePasswordTags) {
  std::string secret, shown;
  // The password tag yields the real text, while the plain text tag of the same field returns only
  // its masked form.
  ASSERT_EQ(GetControlData(password, 0, kControlEditTextPasswordCFStringTag, sizeof secret, &secret, nullptr), noErr);
  EXPECT_EQ(secret, "s3cr\xC3\xABt");
  ASSERT_EQ(GetControlData(password, 0, kControlEditTextCFStringTag, sizeof shown, &shown, nullptr), noErr);
  EXPECT_EQ(shown, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  // A plain edit field has no password data to give.
  EXPECT_EQ(GetControlData(pin, 0, kControlEditTextPasswordTag, 0, nullptr, nullptr), errDataNotSupported);
}

TEST_F(ControlsTest, ControlDataTagsByKind) {
  struct Case {
    Control* control;
    ResType tag;
    ControlPartCode part;
    OSStatus expected;
  };
  Control* tab = Find(window, "psjc", 500);
  Control* progress = Find(window, "psjc", 300);
  // Part 2 of the tab control is its second tab, and part 3 lies past its two tabs.
  const Case cases[] = {
      {popup, kControlPopupButtonMenuRefTag, 0, noErr},
      {pin, kControlPopupButtonMenuRefTag, 0, errDataNotSupported},
      {tab, kControlTabInfoTag, 2, noErr},
      {tab, kControlTabInfoTag, 3, errInvalidPartCode},
      {progress, kControlProgressBarIndeterminateTag, 0, noErr},
      {label, kControlListBoxListHandleTag, 0, errDataNotSupported},
      {lock, kControlBevelButtonContentTag, 0, noErr},
      {pin, kControlEditTextSelectionTag, 0, noErr},
  };
  for (const auto& c : cases) {
    std::size_t size = 0;
    GetControlDataSize(c.control, c.part, c.tag, &size);
    // One byte more than the reported size keeps the buffer non-empty even when that size is 0.
    std::vector<unsigned char> buffer(size + 1);
    // Records holding strings are read into real objects.
    ControlTabInfoRecV1 tab_info;
    ControlButtonContentInfo content;
    void* target = buffer.data();
    if (c.tag == kControlTabInfoTag) target = &tab_info;
    if (c.tag == kControlBevelButtonContentTag) target = &content;
    EXPECT_EQ(GetControlData(c.control, c.part, c.tag, size, target, nullptr), c.expected)
        << FourCCString(c.tag) << " part " << c.part;
    if (c.tag == kControlTabInfoTag && c.expected == noErr) {
      // The second tab is titled Two in the nib.
      EXPECT_EQ(tab_info.name, "Two");
    }
    if (c.tag == kControlBevelButtonContentTag) {
      // The content holds the icon type given by the nib's icon attribute.
      EXPECT_EQ(content.iconRef.type, FourCC("ulck"));
    }
  }
  Menu* menu = nullptr;
  // The menu read through the tag is the same menu GetControlPopupMenuHandle returns.
  GetControlData(popup, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu, nullptr);
  EXPECT_EQ(menu, GetControlPopupMenuHandle(popup));
}

TEST_F(ControlsTest, SelectionIsInCharactersAndTypingReplacesIt) {
  // The end 32767 lies past the four-character text 1234 and is clamped to 4, so the whole text is
  // selected and the typed 9 replaces it.
  const ControlEditTextSelectionRec all{0, 32767};
  ASSERT_EQ(SetControlData(pin, 0, kControlEditTextSelectionTag, sizeof all, &all), noErr);
  EXPECT_EQ(pin->selection().selEnd, 4);
  TypeKey(pin, '9');
  EXPECT_EQ(pin->text(), "9");
}

// A field holds what its 16-bit selection can count; typing into a full one changes nothing, and
// a long paste or text is cut at a whole character.
TEST_F(ControlsTest, AFieldHoldsAtMostItsLimitWhateverArrives) {
  // One short of kMaxEditTextChars leaves room for exactly one more character.
  const std::string long_text(kMaxEditTextChars - 1, 'a');
  ASSERT_EQ(SetControlData(pin, 0, kControlEditTextTextTag, long_text.size(), long_text.data()), noErr);
  ASSERT_EQ(TypeText(pin, "\xc3\xa9\xc3\xa9z"), noErr);  // two characters past the end
  // Only the first two-byte character fits; the second one and the z are dropped, and the
  // selection ends at the limit, counted in characters.
  EXPECT_EQ(pin->text(), long_text + "\xc3\xa9");
  EXPECT_EQ(pin->selection().selStart, static_cast<std::int16_t>(kMaxEditTextChars));
  // Backspace frees the last place, so the next key fits again.
  TypeKey(pin, 8);  // backspace
  TypeKey(pin, 'x');
  EXPECT_EQ(pin->text(), long_text + "x");

  const std::string longer(kMaxEditTextChars + 10, 'b');
  ASSERT_EQ(SetControlData(pin, 0, kControlEditTextTextTag, longer.size(), longer.data()), noErr);
  // Text set past the limit is cut to kMaxEditTextChars.
  EXPECT_EQ(pin->text().size(), kMaxEditTextChars);
  const ControlEditTextSelectionRec middle{2, 5};
  ASSERT_EQ(SetControlData(pin, 0, kControlEditTextSelectionTag, sizeof middle, &middle), noErr);
  // Two characters replace the three selected at 2 to 5 in the full field, so the text starts bb,
  // cc, then the remaining b's, and ends one short of the limit.
  ASSERT_EQ(PasteText(pin, "cc"), noErr);
  EXPECT_EQ(pin->text().substr(0, 5), "bbccb");
  EXPECT_EQ(pin->text().size(), kMaxEditTextChars - 1);
}

TEST_F(ControlsTest, PopupMenuEditingAndTheFontMenuHook) {
  Menu* menu = GetControlPopupMenuHandle(popup);
  ASSERT_NE(menu, nullptr);
  MenuItemIndex index = 0;
  // The popup already has two items, so the appended one is item 3.
  AppendMenuItemTextWithCFString(menu, "Custom...", 0, 0, &index);
  EXPECT_EQ(index, 3);
  DisableMenuItem(menu, 2);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  std::string text;
  EXPECT_EQ(CopyMenuItemTextAsCFString(menu, 3, &text), noErr);
  EXPECT_EQ(text, "Custom...");
  EXPECT_EQ(CopyMenuItemTextAsCFString(menu, 4, &text), menuItemNotFoundErr);

  SetStandardFontMenuProvider([] { return std::vector<FontMenuEntry>{{"Serif", 7, 0}, {"Sans", 8, 1}}; });
  // Inserting after item 1 puts the provider's two families between Arial and Courier.
  ASSERT_EQ(CreateStandardFontMenu(menu, 1, 0, 0, nullptr), noErr);
  std::vector<std::string> texts;
  for (const auto& item : menu->items()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Arial", "Serif", "Sans", "Courier", "Custom..."}));
  FMFontFamily family = 0;
  FMFontStyle style = 0;
  // Item 3 is Sans, whose family 8 and style 1 come from the provider; Arial at item 1 was not
  // added by the font menu, so it has no family.
  ASSERT_EQ(GetFontFamilyFromMenuSelection(menu, 3, &family, &style), noErr);
  EXPECT_EQ(family, 8);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(GetFontFamilyFromMenuSelection(menu, 1, &family, &style), menuItemNotFoundErr);

  // Asking for ten items from item 1 still empties the five-item menu.
  DeleteMenuItems(menu, 1, 10);
  EXPECT_EQ(CountMenuItems(menu), 0);
}

TEST_F(ControlsTest, EveryVisibleChangeIsReportedToTheFrontEnd) {
  // Each call below makes one kind of visible change, and every one of them is checked against the
  // recorded changes.
  DefaultFrontEnd().set_record_changes(true);
  SetControlValue(lock, 1);
  SetControlTitleWithCFString(label, "x");
  SetControlData(pin, 0, kControlEditTextTextTag, 1, "7");
  HiliteControl(group, kControlInactivePart);
  HideControl(label);
  AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(popup), "z", 0, 0, nullptr);
  IconRef icon;
  GetIconRef(kOnSystemDisk, kSystemIconsCreator, kLockedIcon, &icon);
  ControlButtonContentInfo content{kControlContentIconRef, icon, nullptr};
  SetBevelButtonContentInfo(lock, &content);
  const auto& fe = DefaultFrontEnd();
  EXPECT_TRUE(fe.HasChange(lock, ControlChange::kValue));
  EXPECT_TRUE(fe.HasChange(label, ControlChange::kTitle));
  EXPECT_TRUE(fe.HasChange(pin, ControlChange::kText));
  EXPECT_TRUE(fe.HasChange(pin, ControlChange::kHilite)) << "controls inside the dimmed group too";
  EXPECT_TRUE(fe.HasChange(label, ControlChange::kVisibility));
  EXPECT_TRUE(fe.HasChange(popup, ControlChange::kMenu));
  EXPECT_TRUE(fe.HasChange(lock, ControlChange::kIcon));
}

TEST_F(ControlsTest, StaleHandlesAreRefusedNotFollowed) {
  Control* stale = pin;
  // Disposing of the group also disposes of the field inside it, which leaves the saved pointer
  // stale.
  DisposeControl(group);
  EXPECT_FALSE(IsValidControlHandle(stale));
  // A stale handle reads as value 0.
  EXPECT_EQ(GetControlValue(stale), 0);
  SetControlValue(stale, 1);
  std::string text;
  EXPECT_EQ(GetControlData(stale, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr),
            controlHandleInvalidErr);
  // A null handle is a parameter error, not the stale-handle error.
  EXPECT_EQ(GetControlData(nullptr, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr), paramErr);
  EXPECT_EQ(SetControlTitleWithCFString(stale, "x"), controlHandleInvalidErr);
  // The window pointer is kept after disposal to show that showing it leaves it invisible and
  // setting its title is refused.
  Window* gone = window;
  DisposeWindow(window);
  ShowWindow(gone);
  EXPECT_FALSE(IsWindowVisible(gone));
  EXPECT_EQ(SetWindowTitleWithCFString(gone, "x"), errInvalidWindowRef);
}

}  // namespace
}  // namespace pf::test
