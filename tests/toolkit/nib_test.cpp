// Nib files: what a window description builds, and clear errors for missing or bad nibs.
#include <gtest/gtest.h>

#include "platform/bundle/bundle.h"
#include "tests/support/scratch_folder.h"
#include "toolkit_fixture.h"

namespace pf::test {
namespace {

// Shared by the parse tests and the bundle tests. The first window covers padded bounds, a hidden
// indeterminate progress bar, a disabled password field and a toggling bevel button with an icon.
// The second nests a radio group and a slider in a group box, and adds a popup with a disabled
// item and a tab control.
const char* const kJobControlNib = R"(<?xml version="1.0" encoding="UTF-8"?>
<nib version="1">
  <!-- the folder dialog -->
  <window name="Stored to" title="Stored to" bounds="100 100 400 520" signature="psj1">
    <control kind="push-button" id="1" title="OK" command="ok  " default="true" bounds=" 260  330 280 410 "/>
    <control kind="push-button" id="2" title="Cancel" command="not!" cancel="true" bounds="260 240 280 320"/>
    <control kind="data-browser" id="105" columns="file" bounds="30 10 150 410"/>
    <control kind="progress-indicator" id="300" visible="false" indeterminate="true" bounds="200 10 210 100"/>
    <control kind="push-button" id="400" title="Update" command="updt" bounds="200 300 220 410"/>
    <control kind="password-edit-text" id="505" bounds="230 10 250 100" enabled="false"/>
    <control kind="bevel-button" id="507" icon="macs:ulck" toggles="true" bounds="230 110 250 130"/>
  </window>
  <window name="Window" signature="psjc" bounds="0 0 300 500">
    <control kind="group-box" id="200" title="Retention" bounds="50 20 150 480">
      <control kind="radio-group" id="210" value="2" bounds="20 10 80 200">
        <control kind="radio-button" title="Hold" bounds="0 0 20 190"/>
        <control kind="radio-button" title="Hold After Print" bounds="20 0 40 190"/>
        <control kind="radio-button" title="Sample Print" bounds="40 0 60 190"/>
      </control>
      <control kind="slider" signature="pswm" id="235" min="-180" max="180" value="-45" bounds="20 220 40 400"/>
    </control>
    <control kind="popup-button" id="243" bounds="160 20 180 200">
      <item text="Arial"/><item text="Times" enabled="false" command="abcd"/>
    </control>
    <control kind="tab" id="600" bounds="200 20 290 480"><tab title="General"/><tab title="Advanced"/></control>
  </window>
</nib>)";

// A plain TEST without the fixture, so the toolkit is reset at the start and end by hand.
TEST(NibParse, BuildsTheWindowsTheNibDescribes) {
  ResetToolkit();
  std::string error;
  auto nib = NibReference::Parse(kJobControlNib, &error);
  ASSERT_TRUE(nib) << error;
  EXPECT_EQ(nib->windows().size(), 2u);

  Window* dialog = nullptr;
  ASSERT_EQ(CreateWindowFromNib(nib, "Stored to", &dialog), noErr);
  EXPECT_EQ(dialog->title(), "Stored to");
  // Windows built from a nib start hidden.
  EXPECT_FALSE(dialog->visible());
  const ControlID ok_id{FourCC("psj1"), 1}, list_id{FourCC("psj1"), 105}, lock_id{FourCC("psj1"), 507};
  Control *ok = nullptr, *list = nullptr, *lock = nullptr;
  ASSERT_EQ(GetControlByID(dialog, &ok_id, &ok), noErr);
  ASSERT_EQ(GetControlByID(dialog, &list_id, &list), noErr);
  ASSERT_EQ(GetControlByID(dialog, &lock_id, &lock), noErr);
  EXPECT_EQ(dialog->default_button(), ok);
  EXPECT_EQ(ok->command(), kHICommandOK);
  EXPECT_EQ(ok->bounds(), (Rect{260, 330, 280, 410})) << "spaces around and between the numbers";
  EXPECT_EQ(list->browser()->columns, (std::vector<DataBrowserPropertyID>{FourCC("file")}));
  // The icon attribute resolves to a system-creator icon pair, and toggles="true" becomes
  // toggles().
  EXPECT_EQ(lock->content().iconRef, (IconRef{kSystemIconsCreator, kUnlockedIcon}));
  EXPECT_TRUE(lock->toggles());
  // Children are indexed in nib order: index 3 is the progress indicator and 5 is the password
  // field. enabled="false" shows as the inactive hilite.
  Control* progress = dialog->root()->children()[3].get();
  EXPECT_FALSE(progress->own_visible());
  EXPECT_TRUE(progress->indeterminate());
  EXPECT_EQ(GetControlHilite(dialog->root()->children()[5].get()), kControlInactivePart);

  Window* pane = nullptr;
  ASSERT_EQ(CreateWindowFromNib(nib, "Window", &pane), noErr);
  Control* group = pane->root()->children()[0].get();
  Control* radios = group->children()[0].get();
  Control* slider = group->children()[1].get();
  // The radio group has no signature of its own and takes the window's; the slider's own signature
  // takes precedence.
  EXPECT_EQ(radios->id(), (ControlID{FourCC("psjc"), 210})) << "signature from the window";
  // The maximum is the number of buttons, and value="2" puts the 1 on the second button.
  EXPECT_EQ(radios->maximum(), 3);
  EXPECT_EQ(radios->children()[1]->value(), 1);
  EXPECT_EQ(slider->id(), (ControlID{FourCC("pswm"), 235}));
  EXPECT_EQ(slider->minimum(), -180);
  EXPECT_EQ(slider->value(), -45);
  // Nib bounds are relative to the parent. The group's top-left (50, 20) is added to the slider's
  // (20, 220, 40, 400) to give (70, 240, 90, 420).
  EXPECT_EQ(slider->bounds(), (Rect{70, 240, 90, 420}));
  Control* popup = pane->root()->children()[1].get();
  // The popup has no value attribute and starts at 1; its maximum is its item count.
  EXPECT_EQ(popup->value(), 1);
  EXPECT_EQ(popup->maximum(), 2);
  EXPECT_FALSE(IsMenuItemEnabled(popup->menu(), 2));
  Control* tab = pane->root()->children()[2].get();
  EXPECT_EQ(tab->tabs()[1].name, "Advanced");

  Window* missing = nullptr;
  // The failure sets the status and the error text, and leaves the out pointer null.
  EXPECT_EQ(CreateWindowFromNib(nib, "Adjust", &missing, &error), kIBCarbonRuntimeCantFindObject);
  EXPECT_EQ(error, "the nib has no window \"Adjust\"");
  EXPECT_EQ(missing, nullptr);
  ResetToolkit();
}

TEST(NibParse, MalformedNibsAreRefusedWithTheLineAndReason) {
  struct Case {
    const char* xml;
    const char* error;
  } cases[] = {
      {"<nib><window name=\"W\">", "line 1: "},
      {"<nib>\n<window name=\"W\"><control kind=\"knob\"/></window></nib>", "line 2: unknown control kind \"knob\""},
      {"<nib><window name=\"W\"><control kind=\"slider\" vaule=\"3\"/></window></nib>",
       "unknown attribute \"vaule\" on <control>"},
      {"<nib><window name=\"W\"><control kind=\"slider\" value=\"3x\"/></window></nib>",
       "\"value\" is not a number in range: \"3x\""},
      {"<nib><window name=\"W\"><control kind=\"slider\" bounds=\"1 2 3\"/></window></nib>",
       "\"bounds\" must be four numbers"},
      {"<nib><window name=\"W\"><control kind=\"slider\" bounds=\"1 2 3 4 5\"/></window></nib>",
       "\"bounds\" must be four numbers"},
      {"<nib><window name=\"W\"><control kind=\"slider\" bounds=\"  \"/></window></nib>",
       "\"bounds\" must be four numbers"},
      {"<nib><window name=\"W\"><control kind=\"slider\" bounds=\"0 0 40000 1\"/></window></nib>",
       "\"bounds\" is not a number in range"},
      {"<nib><window name=\"W\"><control kind=\"push-button\" command=\"ok\"/></window></nib>",
       "\"command\" must be four characters"},
      {"<nib><window name=\"W\"><control kind=\"slider\" min=\"5\" max=\"1\"/></window></nib>", "\"min\" is above \"max\""},
      {"<nib><window name=\"W\"><control kind=\"edit-text\"><control kind=\"slider\"/></control></window></nib>",
       "a edit-text cannot hold other controls"},
      {"<nib><window name=\"W\"><control kind=\"radio-group\"><control kind=\"check-box\"/></control></window></nib>",
       "a radio-group holds only radio-button controls"},
      {"<nib><window name=\"W\"><control kind=\"slider\"><item text=\"a\"/></control></window></nib>",
       "<item> is not allowed in a slider"},
      {"<nib><window name=\"W\"/><window name=\"W\"/></nib>", "two windows named \"W\""},
      {"<nib><window title=\"x\"/></nib>", "<window> needs the attribute \"name\""},
      {"<nib><window name=\"W\">text</window></nib>", "unexpected text inside <window>"},
      {"<window name=\"W\"/>", "the root element must be <nib>"},
      {"<nib><window name=\"W\"><control kind=\"bevel-button\" icon=\"macs:zzzz\"/></window></nib>",
       "unknown icon \"macs:zzzz\""},
      {"<!DOCTYPE nib [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><nib><window name=\"&x;\"/></nib>",
       "external entity"},
      {"<!DOCTYPE nib [<!ENTITY x \"W\">]><nib><window name=\"&x;\"/></nib>", "a nib may not have a DOCTYPE"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NibReference::Parse(c.xml, &error)) << c.xml;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nfor: " << c.xml;
  }
}

// 200 nested user panes must give a "nested too deeply" error rather than unbounded recursion.
TEST(NibParse, DeepNestingIsAnErrorNotAStackOverflow) {
  std::string xml = "<nib><window name=\"W\">";
  for (int i = 0; i < 200; ++i) xml += "<control kind=\"user-pane\">";
  for (int i = 0; i < 200; ++i) xml += "</control>";
  xml += "</window></nib>";
  std::string error;
  EXPECT_FALSE(NibReference::Parse(xml, &error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

class NibBundleTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    folder_.Write("Contents/Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>vantorel.test.nibs</string></dict></plist>)");
    folder_.Write("Contents/Resources/JobControl.nib", kJobControlNib);
    folder_.Write("Contents/Resources/Broken.nib", "<nib><window name=\"W\">\n<control kind=\"slider\"\n</nib>");
    std::string error;
    bundle = Bundle::Open(folder_.path(), &error);
    ASSERT_TRUE(bundle) << error;
  }

  test_support::ScratchFolder folder_;
  std::unique_ptr<Bundle> bundle;
};

TEST_F(NibBundleTest, OpensNibsFromTheBundlesResources) {
  IBNibRef nib;
  // The nib is named without its extension and looked up in Contents/Resources.
  ASSERT_EQ(CreateNibReferenceWithCFBundle(bundle.get(), "JobControl", &nib), noErr);
  Window* window = nullptr;
  ASSERT_EQ(CreateWindowFromNib(nib, "Window", &window), noErr);
  // Disposing of the reference nulls it.
  DisposeNibReference(nib);
  EXPECT_FALSE(nib);
  EXPECT_TRUE(IsValidWindowHandle(window)) << "the window outlives its nib reference";
}

// In order, the cases are: an unknown name, a path-like name refused as a bad name, a null bundle,
// and a malformed file reported with its file name and line. Every failure leaves the reference
// null, and LastNibError returns the same text as the error out-parameter.
TEST_F(NibBundleTest, MissingOrBrokenNibsGiveStatusAndReason) {
  struct Case {
    const Bundle* bundle;
    const char* name;
    OSStatus status;
    const char* reason;
  } cases[] = {
      {bundle.get(), "Color", kIBCarbonRuntimeCantFindNibFile, "bundle vantorel.test.nibs has no nib \"Color\""},
      {bundle.get(), "../Resources/JobControl", kIBCarbonRuntimeCantFindNibFile, "bad nib name"},
      {nullptr, "JobControl", kIBCarbonRuntimeCantFindNibFile, "no bundle"},
      {bundle.get(), "Broken", kNibMalformedErr, "Broken.nib: line 3: "},
  };
  for (const auto& c : cases) {
    IBNibRef nib;
    std::string error;
    EXPECT_EQ(CreateNibReferenceWithCFBundle(c.bundle, c.name, &nib, &error), c.status) << c.name;
    EXPECT_FALSE(nib);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(LastNibError(), error);
  }
}

}  // namespace
}  // namespace pf::test
