// The Document Control pane: what Initialize builds, the options read and written, the check box
// that needs the recorded kit, the enabled states, the hold button with its remembered values,
// the kit state bound to the device's address, the summary and the exported option names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "doc_control_fixture.h"
#include "framework/controls.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "platform/core/file_io.h"

namespace dctest {
namespace {

using namespace vantorel;
using namespace vantorel::doccontrol;

// Collects the popup menu's item texts in order; menu items are numbered from 1.
std::vector<std::string> PopupItems(pf::ControlRef popup) {
  std::vector<std::string> items;
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(popup);
  for (std::uint16_t item = 1; item <= pf::CountMenuItems(menu); ++item) {
    std::string text;
    pf::CopyMenuItemTextAsCFString(menu, item, &text);
    items.push_back(text);
  }
  return items;
}

// True while any window carries the settings window's name, which catches a dialog left open after
// its loop ended.
bool DialogIsOpen() {
  for (pf::WindowRef window : pf::AllWindows())
    if (window->name() == kSettingsWindowName) return true;
  return false;
}

class DocControlPaneBehaviourTest : public DocControlPaneTest {
 protected:
  // Plays `inside` in the settings dialog's modal loop once a click opened it; counts the loops.
  void WhenTheDialogRuns(std::function<void()> inside) {
    // The action is posted to the main run loop. When it runs, it acts only if a settings dialog
    // exists and is the front window; otherwise it does nothing and dialogs_run_ stays unchanged.
    // Tests use that count to show that no dialog ran.
    pf::RunLoop::Main().Post([this, inside = std::move(inside)] {
      if (!pane().dialog || pf::FrontWindow() != pane().dialog->window()) return;
      ++dialogs_run_;
      inside();
    });
  }
  // Counts the posted actions that found a dialog in front.
  int dialogs_run_ = 0;
};

TEST_F(DocControlPaneBehaviourTest, InitializeShowsTheOptionsAndWritesTheirDefaults) {
  ASSERT_EQ(Start(), 0);
  std::string text;
  CopyStaticTextCFString(Control(kHeadingID), &text);
  EXPECT_EQ(text, "Document Control Printing");
  std::string title;
  pf::CopyControlTitleAsCFString(Control(kControlCheckBoxID), &title);
  EXPECT_EQ(title, "Document Control");
  CopyStaticTextCFString(Control(kColorLabelID), &text);
  EXPECT_EQ(text, "Print Color:");  // the PPD's option text with the colon
  EXPECT_EQ(PopupItems(Control(kColorPopupID)), (std::vector<std::string>{"Black", "Cyan", "Magenta", "Yellow"}));
  EXPECT_FALSE(On(kControlCheckBoxID));
  // Popup values count from 1, so 1 is the first colour.
  EXPECT_EQ(Value(kColorPopupID), 1);
  EXPECT_FALSE(Enabled(kColorPopupID));
  EXPECT_FALSE(Enabled(kColorGroupID));
  EXPECT_TRUE(Enabled(kSettingsButtonID));
  EXPECT_FALSE(On(kHoldButtonID));
  // The known address is the host of the default device URI.
  EXPECT_EQ(pane().kit.knownAddress, "127.0.0.73");

  // Writing stores each option's default in the print settings.
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(settings()["ARDocControl"], "False");
  EXPECT_EQ(settings()["ARDocColor"], "Black");
  EXPECT_EQ(Setting("DocControlHoldButton"), "0");
}

TEST_F(DocControlPaneBehaviourTest, APrinterWithoutEitherOptionIsLeftOut) {
  std::error_code error;
  const auto sample = pf::ReadWholeFile(pane_test::SamplePPD("orvex-sample.ppd"), error);
  ASSERT_TRUE(sample) << error.message();
  for (const char* option : {"ARDocControl", "ARDocColor"}) {
    SCOPED_TRACE(option);
    // The option's lines go; everything else stays.
    const std::regex lines(std::string("[^\\n]*\\*(Default)?") + option + "[^\\n]*\\n");
    const auto ppd = prefs_.Write(std::string("without-") + option + ".ppd", std::regex_replace(*sample, lines, ""));
    Stop();
    // The session is reopened on the edited PPD before the pane starts again.
    OpenSession(ppd.string(), kQueue);
    // Initialize refuses a PPD that lacks either option.
    EXPECT_EQ(Start(), kRequiredOptionMissing);
  }
}

TEST_F(DocControlPaneBehaviourTest, ReadingTakesTheTicketsChoicesAndThePPDDefaultForAnUnknownOne) {
  ASSERT_EQ(Start(), 0);
  // The kit is recorded so the colour popup can be enabled once the check box is on.
  RecordKit();
  settings()["ARDocControl"] = "True";
  settings()["ARDocColor"] = "Magenta";
  ASSERT_EQ(Read(), 0);
  EXPECT_TRUE(On(kControlCheckBoxID));
  // Magenta is the third item.
  EXPECT_EQ(Value(kColorPopupID), 3);
  EXPECT_TRUE(Enabled(kColorPopupID));

  settings()["ARDocColor"] = "Purple";
  ASSERT_EQ(Read(), 0);
  // An unknown choice falls back to the PPD default, the first item.
  EXPECT_EQ(Value(kColorPopupID), 1);

  ASSERT_EQ(pf::SelectPopupItem(Control(kColorPopupID), 4), pf::noErr);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(settings()["ARDocControl"], "True");
  EXPECT_EQ(settings()["ARDocColor"], "Yellow");
}

TEST_F(DocControlPaneBehaviourTest, CheckingWithoutARecordedKitOpensTheDialogAndCancelLeavesItOff) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Open(), 0);
  // Posted before the click, because the click opens the dialog and the action must run inside its
  // modal loop.
  WhenTheDialogRuns([&] {
    EXPECT_EQ(pf::GetControlValue(Dialog(kKitCheckBoxID)), 0);
    pf::ClickControl(Dialog(kKitCheckBoxID));  // set by hand, then cancelled
    Command(pf::kHICommandCancel);
  });
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  EXPECT_EQ(dialogs_run_, 1);
  EXPECT_FALSE(On(kControlCheckBoxID));
  EXPECT_FALSE(Enabled(kColorGroupID));
  EXPECT_FALSE(pane().kit.installed);
  // Cancel stores nothing, so no kit preference exists.
  EXPECT_FALSE(Pref(kPrefDSK).has_value());
  EXPECT_FALSE(DialogIsOpen());
  EXPECT_EQ(pane().dialog, nullptr);
}

TEST_F(DocControlPaneBehaviourTest, CheckingThenSettingTheKitInTheDialogKeepsItOn) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Open(), 0);
  WhenTheDialogRuns([&] {
    pf::ClickControl(Dialog(kKitCheckBoxID));
    Command(pf::kHICommandOK);
  });
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  EXPECT_EQ(dialogs_run_, 1);
  EXPECT_TRUE(On(kControlCheckBoxID));
  EXPECT_TRUE(Enabled(kColorGroupID));
  EXPECT_TRUE(pane().kit.installed);
  // OK stores both the kit and the printer's address.
  EXPECT_EQ(Pref(kPrefDSK), pf::Value(true));
  EXPECT_EQ(Pref(kPrefPrinterURL), pf::Value("127.0.0.73"));

  // The settings button opens it too; unticking the kit there turns document control off.
  WhenTheDialogRuns([&] {
    EXPECT_EQ(pf::GetControlValue(Dialog(kKitCheckBoxID)), 1);
    pf::ClickControl(Dialog(kKitCheckBoxID));
    Command(pf::kHICommandOK);
  });
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);
  EXPECT_EQ(dialogs_run_, 2);
  EXPECT_FALSE(On(kControlCheckBoxID));
  EXPECT_FALSE(Enabled(kColorGroupID));
  EXPECT_EQ(Pref(kPrefDSK), pf::Value(false));
}

TEST_F(DocControlPaneBehaviourTest, WithTheKitRecordedTheCheckBoxTurnsOnAtOnceAndOffResetsTheColour) {
  ASSERT_EQ(Start(), 0);
  RecordKit();
  // After the restart the kit comes from the preferences, so the click below opens no dialog.
  ASSERT_EQ(Restart(), 0);  // the kit comes from the preferences
  ASSERT_TRUE(pane().kit.installed);
  ASSERT_EQ(Open(), 0);
  // Posted only to cancel any dialog that might appear; the count checked at the end shows none
  // did.
  WhenTheDialogRuns([&] { Command(pf::kHICommandCancel); });
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  EXPECT_TRUE(On(kControlCheckBoxID));
  EXPECT_TRUE(Enabled(kColorGroupID));
  ASSERT_EQ(pf::SelectPopupItem(Control(kColorPopupID), 3), pf::noErr);

  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  EXPECT_FALSE(On(kControlCheckBoxID));
  // Unticking resets the colour to the first item.
  EXPECT_EQ(Value(kColorPopupID), 1);
  EXPECT_FALSE(Enabled(kColorGroupID));
  EXPECT_FALSE(Enabled(kColorPopupID));
  // Runs the loop for 0.05 seconds with a condition that never ends it early, giving the posted
  // action its turn.
  pf::RunLoop::Main().Run([] { return false; }, 0.05);  // the posted check finds no dialog
  EXPECT_EQ(dialogs_run_, 0);
}

TEST_F(DocControlPaneBehaviourTest, TheHandlersActOnlyWhileThePaneIsOpen) {
  ASSERT_EQ(Start(), 0);
  WhenTheDialogRuns([&] { Command(pf::kHICommandCancel); });
  // Before Open, these clicks open no dialog.
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  pf::RunLoop::Main().Run([] { return false; }, 0.05);
  EXPECT_EQ(dialogs_run_, 0);

  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Close(), 0);
  // After Close, the handlers are inert again.
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);
  pf::RunLoop::Main().Run([] { return false; }, 0.05);
  EXPECT_EQ(dialogs_run_, 0);
}

TEST_F(DocControlPaneBehaviourTest, ATicketHoldDimsTheChoices) {
  ASSERT_EQ(Start(), 0);
  SetSetting("DocControlHoldButton", "1");
  ASSERT_EQ(Read(), 0);
  EXPECT_TRUE(On(kHoldButtonID));
  EXPECT_FALSE(Enabled(kControlCheckBoxID));
  EXPECT_FALSE(Enabled(kSettingsButtonID));
  EXPECT_FALSE(Enabled(kColorGroupID));
  pf::ControlButtonContentInfo icon;
  ASSERT_EQ(pf::GetBevelButtonContentInfo(Control(kHoldButtonID), &icon), pf::noErr);
  // A locked icon shows the hold.
  EXPECT_EQ(icon.iconRef.type, pf::kLockedIcon);

  // Unlocking brings the choices back, the colour only with the check box on.
  ASSERT_EQ(Click(kHoldButtonID), pf::noErr);
  EXPECT_TRUE(Enabled(kControlCheckBoxID));
  EXPECT_TRUE(Enabled(kSettingsButtonID));
  // The colour stays dimmed because the check box is still off.
  EXPECT_FALSE(Enabled(kColorGroupID));
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("DocControlHoldButton"), "0");
}

TEST_F(DocControlPaneBehaviourTest, TheHoldRemembersTheChoicesAtEveryReadingOfTheNextPane) {
  ASSERT_EQ(Start(), 0);
  RecordKit();
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  ASSERT_EQ(pf::SelectPopupItem(Control(kColorPopupID), 2), pf::noErr);
  ASSERT_EQ(Click(kHoldButtonID), pf::noErr);
  ASSERT_EQ(Close(), 0);
  EXPECT_EQ(Pref(kPrefOnOff), pf::Value(true));
  // The stored colour is one less than the popup value chosen above.
  EXPECT_EQ(Pref(kPrefPrintColor), pf::Value(1));
  EXPECT_EQ(Pref(kPrefHoldButton), pf::Value(1));

  // The next pane instance, on settings that say otherwise.
  settings()["ARDocControl"] = "False";
  settings()["ARDocColor"] = "Yellow";
  SetSetting("DocControlHoldButton", "0");
  ASSERT_EQ(Restart(), 0);
  // The first pass checks what Initialize read during Restart; the second checks a Read with the
  // colour changed in the settings. Both times the remembered choices win over the settings.
  for (int reading = 0; reading < 2; ++reading) {
    SCOPED_TRACE(reading);
    EXPECT_TRUE(On(kControlCheckBoxID));
    EXPECT_EQ(Value(kColorPopupID), 2);
    EXPECT_TRUE(On(kHoldButtonID));
    EXPECT_FALSE(Enabled(kControlCheckBoxID));
    EXPECT_FALSE(Enabled(kColorGroupID));
    settings()["ARDocColor"] = "Magenta";
    ASSERT_EQ(Read(), 0);
  }
  ASSERT_EQ(Write(), 0);
  // Writing puts the held choices back over the settings.
  EXPECT_EQ(settings()["ARDocControl"], "True");
  EXPECT_EQ(settings()["ARDocColor"], "Cyan");
  EXPECT_EQ(Setting("DocControlHoldButton"), "1");

  // Closed without the hold, the next pane follows the settings again.
  ASSERT_EQ(Click(kHoldButtonID), pf::noErr);
  ASSERT_EQ(Write(), 0);
  ASSERT_EQ(Close(), 0);
  settings()["ARDocColor"] = "Magenta";
  ASSERT_EQ(Restart(), 0);
  EXPECT_FALSE(On(kHoldButtonID));
  // Magenta is the third item, now read from the settings.
  EXPECT_EQ(Value(kColorPopupID), 3);
}

TEST_F(DocControlPaneBehaviourTest, TheKitStateBelongsToTheDevicesAddress) {
  ASSERT_EQ(Start("ipp://127.0.0.73/ipp/print"), 0);
  RecordKit();
  // A hold preference is set so each case can show whether the stored values survive.
  SetPref(kPrefHoldButton, pf::Value(1));
  SetPref(kPrefOnOff, pf::Value(true));

  struct Case {
    const char* uri;
    bool kept;
  };
  const Case cases[] = {
      {"IPP://127.0.0.73/other", true},   // same address, the scheme in any case
      {"lpd://127.0.0.73/queue", true},
      {"usb://Vantorel/MFP", true},       // no address worked out: not compared
      {"ipp:///ipp/print", true},         // a host that does not resolve, the same
      {"socket://127.0.0.74:9100", false},  // another device: the kit must be found again
  };
  // The cases run in order on the same preferences; only the last one, on another address, clears
  // them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    ASSERT_EQ(Restart(c.uri), 0);
    EXPECT_EQ(pane().kit.installed, c.kept);
    EXPECT_EQ(Pref(kPrefHoldButton).has_value(), c.kept);
    // The model name is stored in every case.
    EXPECT_EQ(Pref(kPrefModelName), pf::Value(pane().modelName));
  }
  // After the device changed, the address and on/off preferences are removed as well.
  EXPECT_FALSE(Pref(kPrefPrinterURL).has_value());
  EXPECT_FALSE(Pref(kPrefOnOff).has_value());
}

TEST_F(DocControlPaneBehaviourTest, StoredValuesOfAnotherModelOrFormatAreReset) {
  ASSERT_EQ(Start(), 0);
  RecordKit();
  for (const auto& [key, value] : {std::pair{kPrefModelName, "Other MFP"}, std::pair{kPrefReleaseNumber, "0.90"}}) {
    SCOPED_TRACE(key);
    // The kit is recorded again each round, because the previous restart reset it.
    RecordKit();
    SetPref(key, pf::Value(value));
    ASSERT_EQ(Restart(), 0);
    EXPECT_FALSE(pane().kit.installed);
    // The reset stores the current format number.
    EXPECT_EQ(Pref(kPrefReleaseNumber), pf::Value("1.00"));
    EXPECT_FALSE(Pref(kPrefDSK).has_value());
  }
}

// Only ipp, lpd and socket URIs with an IPv4 host give an address, and the scheme may be in any
// case. ipps, http, a missing host, text that is not a URI, and an empty or missing URI all give
// none.
TEST(DocControlKnownAddressTest, OnlyNetworkSchemesWithAnIPv4HostGiveAnAddress) {
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"ipp://127.0.0.73/ipp/print", "127.0.0.73"},
      {"LPD://127.0.0.74/queue", "127.0.0.74"},
      {"socket://127.0.0.75:9100", "127.0.0.75"},
      {"ipps://127.0.0.73/ipp/print", std::nullopt},
      {"http://127.0.0.73/", std::nullopt},
      {"usb://Vantorel/MFP?serial=1", std::nullopt},
      {"ipp:///ipp/print", std::nullopt},
      {"not a uri", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [uri, address] : cases) {
    EXPECT_EQ(KnownAddressFromDeviceURI(uri), address) << uri.value_or("(none)");
  }
}

TEST_F(DocControlPaneBehaviourTest, TheSummaryShowsTheColourOnlyWhileDocumentControlIsOn) {
  ASSERT_EQ(Start(), 0);
  std::vector<std::string> titles, values;
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_EQ(titles, std::vector<std::string>{"Document Control"});
  // While document control is off, the summary has a single line.
  EXPECT_EQ(values, std::vector<std::string>{"Off"});

  RecordKit();
  settings()["ARDocControl"] = "True";
  settings()["ARDocColor"] = "Cyan";
  ASSERT_EQ(Read(), 0);
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Document Control", "Print Color"}));
  EXPECT_EQ(values, (std::vector<std::string>{"On", "Cyan"}));
}

TEST(DocControlBundleTest, TheModuleExportsTheOptionNames) {
  const std::string module = std::string(VANTOREL_PDE_DIR) +
                             "/vantorel.print.pde.orvex.DocControl.plugin/Contents/Linux/DocControl.so";
  // RTLD_NOW resolves every symbol at load; RTLD_LOCAL keeps the module's symbols away from later
  // loads.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  // The exported symbols are character arrays, so dlsym's address is the text itself.
  const auto* control = static_cast<const char*>(dlsym(handle, "kDocControlKey"));
  const auto* color = static_cast<const char*>(dlsym(handle, "kDocColorKey"));
  ASSERT_NE(control, nullptr);
  ASSERT_NE(color, nullptr);
  EXPECT_STREQ(control, "ARDocControl");
  EXPECT_STREQ(color, "ARDocColor");
  dlclose(handle);
}

}  // namespace
}  // namespace dctest
