// Labels from the bundle's strings and from PPD texts, with the colon rule.
#include "framework/controls.h"

#include <optional>
#include <string>

#include "control_fixture.h"

namespace control_test {
namespace {

// A failed write records a fatal failure but returns only from this helper, so the calling test
// still carries on to its next lines.
void SetText(pf::ControlRef control, const std::string& text) {
  ASSERT_EQ(SetStaticTextCFString(control, &text, false), pf::noErr);
}

// Three choices of one keyword; the PPD title helpers read the first entry only, whose text the
// label shows as "Color Mode".
UIList ColorModeList() {
  return {{"ColorModel", "Color Mode", "Gray", "Grayscale", kConflictFalse},
          {"ColorModel", "Color Mode", "CMYK", "Color", kConflictTrue},
          {"ColorModel", "Color Mode", "Auto", "Automatic", kConflictFalse}};
}

using TitleHelpersTest = ControlFixture;

// Every case sets both the title and the static text of the same label, so nothing from an earlier
// case is left over for the next one.
TEST_F(TitleHelpersTest, NibTitleBecomesKeyWithoutItsColon) {
  struct Case {
    const char* title;
    const char* text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Color:", "", "Farbe"},              // trailing colon removed before the lookup
      {"Color", "", "Farbe"},               // no colon: the title is the key
      {"Tray:", "", "Tray"},                // no entry: the key itself
      {"", "Copies:", "Exemplare"},         // empty title: the 'text' data instead
      {"", "", std::nullopt},               // nothing at all
      {"Size::", "", "Size:"},              // only one colon goes
      {"Caf\xc3\xa9:", "", std::nullopt},  // not ASCII
  };
  pf::ControlRef label = Find(kLabel);
  for (const Case& c : cases) {
    pf::SetControlTitleWithCFString(label, c.title);
    SetText(label, c.text);
    // The streamed title and text name the failing case, since all cases share one loop.
    EXPECT_EQ(GetTitleStringFromNibWithLocalize(label, bundle()), c.expected) << c.title << "|" << c.text;
  }
  // A null control yields no title instead of failing.
  EXPECT_EQ(GetTitleStringFromNibWithLocalize(nullptr, bundle()), std::nullopt);
}

// Unlike the nib helper above, this one ignores the control title: the "Color:" title with empty
// text still gives no result.
TEST_F(TitleHelpersTest, StaticTextTitleFromNibReadsTextDataOnly) {
  pf::ControlRef label = Find(kLabel);
  pf::SetControlTitleWithCFString(label, "Color:");
  SetText(label, "");
  EXPECT_EQ(GetStaticTextTitleFromNibWithLocalize(label, bundle()), std::nullopt);
  SetText(label, "Size:");
  // "Size:" loses its colon and "Size" has the bundle entry "Größe".
  EXPECT_EQ(GetStaticTextTitleFromNibWithLocalize(label, bundle()), "Größe");
  // A text longer than 255 bytes is read as its first 255.
  SetText(label, std::string(300, 'a'));
  EXPECT_EQ(GetStaticTextTitleFromNibWithLocalize(label, bundle()), std::string(255, 'a'));
}

// The nib text is trimmed by one character, looked up, and shown with one colon appended, e.g.
// "Color" becomes "Colo", which has no entry, so the label shows "Colo:".
TEST_F(TitleHelpersTest, SetStaticTextTitle2DropsTheLastCharacterWhateverItIs) {
  struct Case {
    const char* nib_text;
    const char* shown;
  };
  const Case cases[] = {
      {"Color:", "Farbe:"},  // word and colon: localised word and one colon
      {"Color", "Colo:"},    // no colon: the last letter goes before the lookup
      {"Size\xc3\xa9", "Größe:"},  // the last character, not the last byte
      {"", ""},              // an empty label stays empty
  };
  pf::ControlRef label = Find(kLabel);
  for (const Case& c : cases) {
    SetText(label, c.nib_text);
    SetStaticTextTitle2(label, bundle());
    EXPECT_EQ(Text(label), c.shown) << c.nib_text;
  }
}

// SetStaticText localises the key as it is, while SetStaticTextTitle adds a colon, even when the
// key has no entry and is kept unchanged.
TEST_F(TitleHelpersTest, LabelSetters) {
  pf::ControlRef label = Find(kLabel);
  SetStaticText(label, bundle(), "Watermarks");
  EXPECT_EQ(Text(label), "Wasserzeichen");
  SetStaticTextTitle(label, bundle(), "Size");
  EXPECT_EQ(Text(label), "Größe:");
  SetStaticTextTitle(label, bundle(), "Unknown");
  EXPECT_EQ(Text(label), "Unknown:");

  SetText(label, "Color:");
  SetStaticTextLocalizeNoColon(label, bundle());
  EXPECT_EQ(Text(label), "Color:");  // the whole text is the key, and has no entry
  SetText(label, "Color");
  SetStaticTextLocalizeNoColon(label, bundle());
  EXPECT_EQ(Text(label), "Farbe");

  // GetStaticTextTitleNoColon does no lookup: "Size:" gives "Size", not "Größe".
  SetText(label, "Size:");
  EXPECT_EQ(GetStaticTextTitleNoColon(label), "Size");
  SetText(label, "");
  // An empty text gives an empty string, not nullopt; only a null control gives nullopt.
  EXPECT_EQ(GetStaticTextTitleNoColon(label), "");
  EXPECT_EQ(GetStaticTextTitleNoColon(nullptr), std::nullopt);
}

// Each call lacks one piece (bundle, string or PPD entries), and none of them may change the
// label.
TEST_F(TitleHelpersTest, MissingPiecesLeaveTheLabelAsItIs) {
  pf::ControlRef label = Find(kLabel);
  SetText(label, "Before");
  SetStaticTextTitleWithColon(label, nullptr);
  SetStaticTextTitle(label, nullptr, "Color");
  SetStaticText(label, nullptr, "Color");
  const UIList empty;
  SetStaticTextTitleWithPPD(label, &empty);
  SetStaticTextTitleWithPPD(label, nullptr);
  EXPECT_EQ(Text(label), "Before");
  // Checked after the text comparison, so this line only has to return without crashing.
  SetStaticTextTitle(nullptr, bundle(), "Color");  // no control: nothing, no crash

  const std::string title = "Copies";
  // This setter takes the string as it is: "Copies" has the entry "Exemplare", yet the label shows
  // "Copies:".
  SetStaticTextTitleWithColon(label, &title);
  EXPECT_EQ(Text(label), "Copies:");
}

TEST_F(TitleHelpersTest, TitlesFromPPDTexts) {
  const UIList list = ColorModeList();
  ASSERT_NE(GetTitleStringFromPPD(&list), nullptr);
  // Pointer equality shows the title is the list's own string, so it lives only as long as the
  // list.
  EXPECT_EQ(GetTitleStringFromPPD(&list), &list[0][kUIOptionText]);  // owned by the list
  const UIList empty;
  EXPECT_EQ(GetTitleStringFromPPD(&empty), nullptr);

  pf::ControlRef label = Find(kLabel);
  SetStaticTextTitleWithPPD(label, &list);
  EXPECT_EQ(Text(label), "Color Mode:");
  pf::ControlRef box = Find(kCheckBox);
  MySetControlTitleWithPPD(box, &list);
  EXPECT_EQ(box->title(), "Color Mode");  // control titles carry no colon
}

TEST_F(TitleHelpersTest, ControlWindowEditTabAndMenuTitles) {
  pf::ControlRef box = Find(kCheckBox);
  MySetControlTitle(box, bundle(), "Custom...");
  EXPECT_EQ(box->title(), "Eigene...");
  pf::SetControlTitleWithCFString(box, "Color");
  MySetControlTitle2(box, bundle());
  EXPECT_EQ(box->title(), "Farbe");
  // With no bundle the title is left as it was, so "Farbe" from the line before stays.
  MySetControlTitle(box, nullptr, "Color");
  EXPECT_EQ(box->title(), "Farbe");
  const std::string own = "As is:";
  // The string is set verbatim, colon and all, with no lookup.
  MySetControlTitleWithCFString(box, &own);
  EXPECT_EQ(box->title(), "As is:");

  // This form takes its key from the window itself, as MySetControlTitle2 does from the control.
  MySetWindowTitle2(window(), bundle());
  EXPECT_EQ(window()->title(), "Druckeinstellungen");
  MySetWindowTitle(window(), bundle(), "Watermarks");
  EXPECT_EQ(window()->title(), "Wasserzeichen");

  pf::ControlRef edit = Find(kEdit);
  MySetEditText(edit, bundle(), "Copies");
  EXPECT_EQ(Text(edit), "Exemplare");
  const std::string key = "Size";
  ASSERT_EQ(SetEditTextCFString(edit, &key, false), pf::noErr);
  // The key is read back from the edit text just stored.
  MySetEditText2(edit, bundle());
  EXPECT_EQ(Text(edit), "Größe");

  pf::ControlRef tabs = Find(kTabs);
  // The tab index counts from one: index 2 renames the second tab and the first keeps "General".
  MySetTabTitle(tabs, 2, bundle(), "Color");
  ASSERT_EQ(tabs->tabs().size(), 2u);
  EXPECT_EQ(tabs->tabs()[0].name, "General");
  EXPECT_EQ(tabs->tabs()[1].name, "Farbe");

  pf::MenuRef menu = pf::GetControlPopupMenuHandle(Find(kPopup));
  // The item is read back with the same index it was set with.
  MySetMenuItemtext(menu, 2, bundle(), "Watermarks");
  std::string item;
  ASSERT_EQ(pf::CopyMenuItemTextAsCFString(menu, 2, &item), pf::noErr);
  EXPECT_EQ(item, "Wasserzeichen");
}

}  // namespace
}  // namespace control_test
