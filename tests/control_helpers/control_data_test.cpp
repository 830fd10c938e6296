// Control contents through the toolkit's control data.
#include "framework/controls.h"

#include <functional>
#include <string>

#include "control_fixture.h"
#include "framework/text_forms.h"

namespace control_test {
namespace {

using ControlDataTest = ControlFixture;

// A key filter that passes every key. Here it gives the setter a distinct function pointer to
// compare against, and gives the null-control checks a non-null filter.
pf::ControlKeyFilterResult PassEverything(pf::ControlRef, std::int16_t*, std::int16_t*, pf::EventModifiers*) {
  return pf::kControlKeyFilterPassKey;
}

// Each text kind is set from 300 bytes and read back as a Pascal string. The length byte must stop
// at 255, and the text must be the first 255 bytes: 200 'x' followed by 55 'y'. This shows that
// truncation keeps the start of the text.
TEST_F(ControlDataTest, PascalFormsHoldAtMost255Bytes) {
  const std::string long_text = std::string(200, 'x') + std::string(100, 'y');
  struct Case {
    ControlNumber control;
    std::function<pf::OSStatus(pf::ControlRef, const std::string*)> set;
    std::function<pf::OSStatus(pf::ControlRef, pf::Str255*)> get;
  };
  // The setters are wrapped in lambdas to fix their trailing redraw flag to false. The getters
  // already match the Case signature and are passed as they are.
  const Case cases[] = {
      {kEdit, [](auto c, auto t) { return SetEditTextCFString(c, t, false); }, GetEditTextText},
      {kLabel, [](auto c, auto t) { return SetStaticTextCFString(c, t, false); }, GetStaticTextText},
      {kPassword, [](auto c, auto t) { return SetEditTextPasswordCFString(c, t, false); }, GetEditTextPasswordText},
  };
  for (const Case& c : cases) {
    pf::ControlRef control = Find(c.control);
    ASSERT_EQ(c.set(control, &long_text), pf::noErr);
    pf::Str255 text;
    ASSERT_EQ(c.get(control, &text), pf::noErr);
    // text[0] is the Pascal length byte.
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(Str255Bytes(text), long_text.substr(0, 255)) << c.control;
  }
}

// The text is set through the Str255 form and read back through both the string copy and the
// Str255 getter. Both reads must give the same stored text.
TEST_F(ControlDataTest, PasswordTextsRoundTripThroughTheirOwnTags) {
  pf::ControlRef password = Find(kPassword);
  pf::Str255 secret;
  SetStr255(secret, "s3cret");
  ASSERT_EQ(SetEditTextPasswordText(password, secret, false), pf::noErr);
  std::string copy;
  ASSERT_EQ(CopyEditTextPasswordCFString(password, &copy), pf::noErr);
  EXPECT_EQ(copy, "s3cret");
  pf::Str255 read;
  ASSERT_EQ(GetEditTextPasswordText(password, &read), pf::noErr);
  EXPECT_EQ(Str255Bytes(read), "s3cret");
}

TEST_F(ControlDataTest, EditAndStaticTextSetters) {
  pf::ControlRef edit = Find(kEdit);
  pf::Str255 text;
  SetStr255(text, "12345");
  ASSERT_EQ(SetEditTextText(edit, text, true), pf::noErr);
  std::string copy;
  ASSERT_EQ(CopyEditTextCFString(edit, &copy), pf::noErr);
  EXPECT_EQ(copy, "12345");

  ASSERT_EQ(SetEditTextSelection(edit, 1, 3), pf::noErr);
  // Both values start at -1, so a getter that wrote nothing would fail the checks below.
  std::int16_t start = -1, end = -1;
  ASSERT_EQ(GetEditTextSelection(edit, &start, &end), pf::noErr);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(SetEditTextKeyFilter(edit, PassEverything), pf::noErr);
  // The control must keep the very function pointer it was given, not a wrapper around it.
  EXPECT_EQ(edit->key_filter(), &PassEverything);

  pf::ControlRef label = Find(kLabel);
  ASSERT_EQ(SetStaticTextText(label, text, false), pf::noErr);
  ASSERT_EQ(CopyStaticTextCFString(label, &copy), pf::noErr);
  EXPECT_EQ(copy, "12345");
  std::int16_t height = 0;
  ASSERT_EQ(GetStaticTextTextHeight(label, &height), pf::noErr);
  EXPECT_GT(height, 0);
}

// Change recording is switched on before the sets. A redraw is expected only when the last
// argument is true and the set succeeded.
TEST_F(ControlDataTest, RedrawOnlyWhenAskedAndAfterSuccess) {
  pf::ControlRef edit = Find(kEdit);
  pf::ScriptedFrontEnd& front = pf::DefaultFrontEnd();
  front.set_record_changes(true);
  const std::string text = "abc";
  ASSERT_EQ(SetEditTextCFString(edit, &text, false), pf::noErr);
  EXPECT_FALSE(front.HasChange(edit, pf::ControlChange::kDrawn));
  ASSERT_EQ(SetEditTextCFString(edit, &text, true), pf::noErr);
  EXPECT_TRUE(front.HasChange(edit, pf::ControlChange::kDrawn));

  front.Clear();
  // Recording is set again after Clear, so the check box attempt is judged on its own changes
  // only.
  front.set_record_changes(true);
  pf::ControlRef box = Find(kCheckBox);  // has no text: the set fails and nothing is drawn
  EXPECT_NE(SetStaticTextCFString(box, &text, true), pf::noErr);
  EXPECT_FALSE(front.HasChange(box, pf::ControlChange::kDrawn));
  // The front end comes from a global accessor, so its records are cleared before the next test.
  front.Clear();
}

// Each call passes a null control or a null argument and must return paramErr. The index in the
// message tells which lambda failed.
TEST_F(ControlDataTest, MissingControlOrArgumentIsParamErr) {
  pf::Str255 text{};
  std::string copy = "unchanged";
  std::int16_t number = 0;
  bool flag = false;
  pf::MenuRef menu = nullptr;
  LongDateRec date{};
  ListHandle list = nullptr;
  pf::ControlRef edit = Find(kEdit);
  const std::function<pf::OSStatus()> calls[] = {
      [&] { return GetEditTextText(nullptr, &text); },
      [&] { return GetEditTextText(edit, nullptr); },
      [&] { return SetEditTextText(nullptr, text, true); },
      [&] { return CopyEditTextCFString(nullptr, &copy); },
      [&] { return CopyEditTextCFString(edit, nullptr); },
      [&] { return SetEditTextCFString(edit, nullptr, true); },
      [&] { return SetEditTextPasswordCFString(nullptr, &copy, true); },
      [&] { return SetEditTextKeyFilter(edit, nullptr); },
      [&] { return SetEditTextKeyFilter(nullptr, PassEverything); },
      [&] { return SetEditTextSelection(nullptr, 0, 0); },
      [&] { return GetEditTextSelection(edit, &number, nullptr); },
      [&] { return GetStaticTextTextHeight(nullptr, &number); },
      [&] { return SetProgressIndicatorState(nullptr, true); },
      [&] { return SetPushButtonDefaultState(nullptr, true); },
      [&] { return GetPushButtonDefaultState(nullptr, &flag); },
      [&] { return GetListBoxListHandle(nullptr, &list); },
      [&] { return SetListBoxKeyFilter(edit, nullptr); },
      [&] { return SetIconControlTransform(nullptr, 0); },
      [&] { return SetClockDateTime(nullptr, &date); },
      [&] { return GetClockDateTime(edit, nullptr); },
      [&] { return GetPopupButtonMenuRef(nullptr, &menu); },
      [&] { return SyncPopupButtonToMenu(nullptr); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) EXPECT_EQ(calls[i](), pf::paramErr) << "call " << i;
  // copy is the output of CopyEditTextCFString(nullptr, &copy); a failed call must leave it as it
  // was.
  EXPECT_EQ(copy, "unchanged");
}

// The check box exists but has no text, icon or clock data. So the toolkit's errDataNotSupported
// is passed back rather than paramErr.
TEST_F(ControlDataTest, KindsWithoutTheTagPassTheToolkitStatusOn) {
  pf::ControlRef box = Find(kCheckBox);
  pf::Str255 text;
  SetStr255(text, "old");
  EXPECT_EQ(GetEditTextText(box, &text), pf::errDataNotSupported);
  EXPECT_EQ(Str255Bytes(text), "old");  // untouched on failure
  EXPECT_EQ(SetIconControlAlignment(box, 1), pf::errDataNotSupported);
  LongDateRec date{};
  EXPECT_EQ(GetClockDateTime(box, &date), pf::errDataNotSupported);
}

TEST_F(ControlDataTest, ProgressDefaultButtonAndPopupRange) {
  pf::ControlRef progress = Find(kProgress);
  // The flag means "determinate": false makes the control indeterminate, and the getter reports
  // the same flag back.
  ASSERT_EQ(SetProgressIndicatorState(progress, false), pf::noErr);
  EXPECT_TRUE(progress->indeterminate());
  bool determinate = false;
  ASSERT_EQ(GetProgressIndicatorState(progress, &determinate), pf::noErr);
  EXPECT_FALSE(determinate);
  ASSERT_EQ(SetProgressIndicatorState(progress, true), pf::noErr);
  EXPECT_FALSE(progress->indeterminate());

  pf::ControlRef button = Find(kButton);
  // Making the button default records it as the window's default button. Clearing it leaves the
  // window with no default button.
  ASSERT_EQ(SetPushButtonDefaultState(button, true), pf::noErr);
  EXPECT_EQ(window()->default_button(), button);
  bool is_default = false;
  ASSERT_EQ(GetPushButtonDefaultState(button, &is_default), pf::noErr);
  EXPECT_TRUE(is_default);
  ASSERT_EQ(SetPushButtonDefaultState(button, false), pf::noErr);
  EXPECT_EQ(window()->default_button(), nullptr);

  pf::ControlRef popup = Find(kPopup);
  pf::MenuRef menu = nullptr;
  // The popup starts with the fixture's two items. Adding a third and syncing gives a range of
  // 1..3. Deleting items 1 through 3 empties the menu, and syncing then gives 0..0, not 1..0.
  ASSERT_EQ(GetPopupButtonMenuRef(popup, &menu), pf::noErr);
  ASSERT_EQ(menu, pf::GetControlPopupMenuHandle(popup));
  ASSERT_EQ(pf::AppendMenuItemTextWithCFString(menu, "Third", 0, 0, nullptr), pf::noErr);
  ASSERT_EQ(SyncPopupButtonToMenu(popup), pf::noErr);
  EXPECT_EQ(pf::GetControlMinimum(popup), 1);
  EXPECT_EQ(pf::GetControlMaximum(popup), 3);
  ASSERT_EQ(pf::DeleteMenuItems(menu, 1, 3), pf::noErr);
  ASSERT_EQ(SyncPopupButtonToMenu(popup), pf::noErr);
  EXPECT_EQ(pf::GetControlMinimum(popup), 0);
  EXPECT_EQ(pf::GetControlMaximum(popup), 0);
}

// An empty string gives an empty string, not nullopt. Invalid bytes or a null pointer give
// nullopt.
TEST(PascalStringTest, FromPascalString) {
  struct Case {
    std::string bytes;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"ab\xe2\x82", "ab"},           // a character cut short by the length limit is dropped
      {"ab\xff" "cd", std::nullopt},  // not text in the application's encoding
  };
  for (const Case& c : cases) {
    pf::Str255 text;
    SetStr255(text, c.bytes);
    EXPECT_EQ(CFStringFromStr255(text), c.expected) << c.bytes;
  }
  EXPECT_EQ(CFStringFromStr255(nullptr), std::nullopt);
  pf::Str255 text;
  // Given 400 bytes, SetStr255 caps the length byte at 255.
  SetStr255(text, std::string(400, 'z'));
  EXPECT_EQ(text[0], 255);
}

}  // namespace
}  // namespace control_test
