/*
 * Builds each test's setting: a plugin bundle written into a scratch folder with an info list and
 * a strings table, a window built from a spec with one control of each kind at fixed bounds, and a
 * second window holding only the user pane. Every control shares one signature and is told apart
 * by its number. Find looks in the second window for the user pane and in the first window for
 * every other control. TearDown resets the toolkit so that no window or control from one test
 * reaches the next.
 */
#include "control_fixture.h"

namespace control_test {
namespace {

constexpr char kStrings[] = R"("Color" = "Farbe";
"Copies" = "Exemplare";
"Size" = "Größe";
"Watermarks" = "Wasserzeichen";
"Custom..." = "Eigene...";
"Print Settings" = "Druckeinstellungen";
)";

constexpr char kInfo[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>vantorel.print.pde.test.Helpers</string>
</dict></plist>
)";

// All controls share kSignature, so within a window the number alone tells them apart.
pf::ControlSpec Spec(pf::ControlKind kind, ControlNumber number, pf::Rect bounds) {
  pf::ControlSpec spec;
  spec.kind = kind;
  spec.id = {kSignature, number};
  spec.bounds = bounds;
  return spec;
}

}  // namespace

void ControlFixture::SetUp() {
  folder_.Write("Helpers.plugin/Contents/Info.plist", kInfo);
  folder_.Write("Helpers.plugin/Contents/Resources/Localizable.strings", kStrings);
  std::string error;
  bundle_ = pf::Bundle::Open(folder_.path() / "Helpers.plugin", &error);
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its bundle.
  ASSERT_TRUE(bundle_) << error;

  pf::WindowSpec nib;
  nib.name = "Window";
  nib.title = "Print Settings";
  nib.bounds = {0, 0, 300, 400};
  // Rects are top, left, bottom, right. Tests compare against these exact values, so changing them
  // changes the expected results in the placement tests.
  nib.controls.push_back(Spec(pf::ControlKind::kStaticText, kLabel, {10, 20, 30, 120}));
  nib.controls.push_back(Spec(pf::ControlKind::kEditText, kEdit, {40, 20, 60, 120}));
  nib.controls.push_back(Spec(pf::ControlKind::kPasswordEditText, kPassword, {70, 20, 90, 120}));
  pf::ControlSpec popup = Spec(pf::ControlKind::kPopupButton, kPopup, {100, 20, 120, 120});
  // Two starting items: the menu tests rely on this count being left in place when MyMakeMenu
  // builds nothing.
  popup.menu = {{"Old 1"}, {"Old 2"}};
  nib.controls.push_back(popup);
  nib.controls.push_back(Spec(pf::ControlKind::kPushButton, kButton, {130, 20, 150, 120}));
  nib.controls.push_back(Spec(pf::ControlKind::kCheckBox, kCheckBox, {160, 20, 180, 120}));
  pf::ControlSpec tabs = Spec(pf::ControlKind::kTab, kTabs, {190, 20, 260, 380});
  tabs.tabs = {"General", "Advanced"};
  nib.controls.push_back(tabs);
  nib.controls.push_back(Spec(pf::ControlKind::kProgressIndicator, kProgress, {270, 20, 280, 120}));
  ASSERT_EQ(pf::CreateWindowFromSpec(nib, &window_), pf::noErr);

  pf::WindowSpec dialog;
  dialog.name = "Print";
  dialog.bounds = {0, 0, 500, 600};
  // The user pane sits at top 100 and left 50; controls embedded into it are offset by that much.
  dialog.controls.push_back(Spec(pf::ControlKind::kUserPane, kUserPane, {100, 50, 450, 550}));
  ASSERT_EQ(pf::CreateWindowFromSpec(dialog, &dialog_), pf::noErr);
}

void ControlFixture::TearDown() {
  pf::ResetToolkit();
}

pf::ControlRef ControlFixture::Find(ControlNumber number) const {
  const pf::ControlID id{kSignature, number};
  pf::ControlRef control = nullptr;
  pf::WindowRef in = number == kUserPane ? dialog_ : window_;
  // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions returning
  // void. A failed lookup is recorded with its number, and the test carries on.
  EXPECT_EQ(pf::GetControlByID(in, &id, &control), pf::noErr) << number;
  return control;
}

// Null gives an empty string, so text can be compared even for a control that was not found.
std::string ControlFixture::Text(pf::ControlRef control) { return control ? control->text() : std::string(); }

}  // namespace control_test
