// The settings dialog: its opening values, the address field's key rule, OK keeping only a
// dotted-quad address, Cancel changing nothing, and the detection over SOAP against the
// simulated device: kit found, absent, a refusing or unreadable reply, a device that never
// answers, and a detection that OK or Cancel ends.
#include <gtest/gtest.h>

#include "doc_control_fixture.h"
#include "framework/controls.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"
#include "panes/doccontrol/security_kit_reply.h"

namespace dctest {
namespace {

using namespace vantorel;
using namespace vantorel::doccontrol;
using mfpdevice::Scenario;
using mfpdevice::Unit;

// The command codes that end the dialog: the tests show OK recording the dialog's values and
// Cancel dropping them.
constexpr std::uint32_t kOK = pf::kHICommandOK;
constexpr std::uint32_t kCancel = pf::kHICommandCancel;

// Subunits the simulated device can report: the kit open, the kit closed, and another unit that
// must never count as the kit.
const Unit kKitOpen{"DSK-1", "Data Security Kit", "open"};
const Unit kKitClosed{"DSK-1", "Data Security Kit", "closed"};
const Unit kFinisher{"FIN-2", "Finisher", "open"};

// SetUp starts the pane once; Restart and UseDevice start it again on another device URI, and the
// dialog's address field is filled from that URI.
class DocControlSettingsDialogTest : public DocControlPaneTest {
 protected:
  void SetUp() override {
    DocControlPaneTest::SetUp();
    // A nonzero status from Start fails the test before any dialog is opened.
    ASSERT_EQ(Start(), 0);
  }
  // The device at 127.0.0.<host>, named by the printer's device URI: the pane starts again on
  // it and the dialog opens with its address.
  void UseDevice(int host) { ASSERT_EQ(Restart("ipp://" + Address(host) + "/ipp/print"), 0); }
  // Clicking Update starts a detection; the tests then wait for its end with DetectionEnded or by
  // running the main loop.
  void ClickUpdate() { ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr); }
  bool KitBox() { return pf::GetControlValue(Dialog(kKitCheckBoxID)) == 1; }
  // Busy needs both signs of a running detection: Update disabled and the progress indicator
  // visible.
  bool Busy() { return !DialogEnabled(kUpdateButtonID) && pf::IsControlVisible(Dialog(kDetectProgressID)); }
};

TEST_F(DocControlSettingsDialogTest, OpensWithTheKnownAddressAndTheKitState) {
  // With a kit recorded, the dialog opens with the kit box on; the field holds the fixture
  // printer's address 127.0.0.73.
  RecordKit();
  OpenDialog();
  EXPECT_EQ(FieldText(Dialog(kAddressFieldID)), "127.0.0.73");
  EXPECT_TRUE(KitBox());
  // While no detection runs, the progress indicator is hidden and Update is enabled.
  EXPECT_FALSE(pf::IsControlVisible(Dialog(kDetectProgressID)));
  EXPECT_TRUE(DialogEnabled(kUpdateButtonID));
  std::string text;
  pf::CopyWindowTitleAsCFString(pane().dialog->window(), &text);
  EXPECT_EQ(text, "Document Control Settings");
  pf::CopyControlTitleAsCFString(Dialog(kSettingsTitleID), &text);
  EXPECT_EQ(text, "Data Security Kit");
  pf::CopyControlTitleAsCFString(Dialog(kUpdateButtonID), &text);
  EXPECT_EQ(text, "Update");
  CloseDialog(kCancel);

  // Without an address from the device URI the field starts empty.
  ASSERT_EQ(Restart("usb://Vantorel/MFP"), 0);
  OpenDialog();
  // A usb URI names no host, so the field has no address to start from.
  EXPECT_EQ(FieldText(Dialog(kAddressFieldID)), "");
}

TEST_F(DocControlSettingsDialogTest, TheAddressFieldTakesDigitsDotsAndEditingKeysOnly) {
  OpenDialog();
  pf::ControlRef field = Dialog(kAddressFieldID);
  SetFieldText(field, "");
  // Letters, '-' and spaces are dropped as they are typed: of '1a0.0-.0 .x7' only 1, 0, '.', 0,
  // '.', 0, '.', 7 pass, giving 10.0.0.7.
  pf::TypeText(field, "1a0.0-.0 .x7");
  EXPECT_EQ(FieldText(field), "10.0.0.7");
  // Backspace is an editing key, so it passes and removes the last character.
  pf::TypeKey(field, 8);  // backspace
  EXPECT_EQ(FieldText(field), "10.0.0.");
  // Pasted text is refused even when it is a digit, so the field stays as it was.
  pf::PasteText(field, "5");
  EXPECT_EQ(FieldText(field), "10.0.0.");
  // The key rule checks characters only: neither the length nor the value of an octet is limited.
  pf::TypeText(field, "255255255");  // no length limit
  EXPECT_EQ(FieldText(field), "10.0.0.255255255");
}

TEST_F(DocControlSettingsDialogTest, OkKeepsOnlyADottedQuadAddressButAlwaysTheKitBox) {
  OpenDialog();
  // 300 is over 255, so this is no dotted-quad address: OK must keep the old address yet still
  // take the kit box.
  SetFieldText(Dialog(kAddressFieldID), "192.168.1.300");  // nothing connects to it
  pf::ClickControl(Dialog(kKitCheckBoxID));
  CloseDialog(kOK);
  // The kit is recorded as installed although the address was refused, and both values reach the
  // preferences.
  EXPECT_TRUE(pane().kit.installed);
  EXPECT_EQ(pane().kit.knownAddress, "127.0.0.73");
  EXPECT_EQ(Pref(kPrefDSK), pf::Value(true));
  EXPECT_EQ(Pref(kPrefPrinterURL), pf::Value("127.0.0.73"));

  OpenDialog();
  // A valid address replaces the known one and its preference.
  SetFieldText(Dialog(kAddressFieldID), "10.0.0.25");
  CloseDialog(kOK);
  EXPECT_EQ(pane().kit.knownAddress, "10.0.0.25");
  EXPECT_EQ(Pref(kPrefPrinterURL), pf::Value("10.0.0.25"));

  // With no address at all, none is stored.
  ASSERT_EQ(Restart("usb://Vantorel/MFP"), 0);
  // A stored address from before: OK with an empty field removes the preference instead of keeping
  // it.
  SetPref(kPrefPrinterURL, pf::Value("10.0.0.25"));
  OpenDialog();
  CloseDialog(kOK);
  EXPECT_FALSE(Pref(kPrefPrinterURL).has_value());
}

TEST_F(DocControlSettingsDialogTest, ADialogThatCannotBeMadeIsNotShown) {
  const pf::Bundle* bundle = pane().bundle;
  // Without a bundle the dialog cannot be built, so creation must fail.
  pane().bundle = nullptr;  // no nib to make it from
  EXPECT_NE(CreateDocControlSettingsDialog(pane()), pf::noErr);  // returns at once: no modal loop
  pane().bundle = bundle;
  // The failure leaves no dialog on the pane and no settings window among the open windows.
  EXPECT_EQ(pane().dialog, nullptr);
  for (pf::WindowRef window : pf::AllWindows()) EXPECT_NE(window->name(), kSettingsWindowName);
}

TEST_F(DocControlSettingsDialogTest, AnEmptyAddressAsksNothing) {
  OpenDialog();
  // Update with an empty field returns at once: no SOAP request runs, Update stays enabled and no
  // failure alert appears.
  Update("");
  EXPECT_TRUE(DialogEnabled(kUpdateButtonID));
  EXPECT_FALSE(pane().soap->running());
  EXPECT_TRUE(Alerts().empty());
}

TEST(SecurityKitReplyTest, TheKitCountsWhenOpenComesBeforeTheNextDeviceId) {
  // Builds one subunit element with device-id, name and status children.
  const auto unit = [](const std::string& id, const std::string& name, const std::string& status) {
    return "<subunit><device-id>" + id + "</device-id><name>" + name + "</name><status>" + status +
           "</status></subunit>";
  };
  // Wraps a result-code element and the subunits in the envelope of a GetSubunitListResponse.
  const auto reply = [](const std::string& code, const std::string& units) {
    return "<?xml version=\"1.0\"?><Envelope><Body><GetSubunitListResponse>" + code + "<subunits>" + units +
           "</subunits></GetSubunitListResponse></Body></Envelope>";
  };
  const std::string ok = "<result-code>OK</result-code>";
  struct Case {
    const char* what;
    std::string bytes;
    // true or false: the reply was read and tells whether the kit is installed; nullopt: the reply
    // counts as a failure.
    std::optional<bool> installed;
  };
  // Read from the cases: names and statuses match in any case; a closed kit is not made installed
  // by a later open unit; a missing or lower-case OK result code is accepted; NG gives nullopt,
  // while blank result text with no units gives false; text that is not XML, empty or cut short
  // gives nullopt.
  const Case cases[] = {
      {"kit open", reply(ok, unit("A", "Finisher", "open") + unit("B", "Data Security Kit", "open")), true},
      {"any case", reply(ok, unit("B", "data security KIT", "OPEN")), true},
      {"kit closed, next unit open", reply(ok, unit("B", "Data Security Kit", "closed") + unit("C", "Fax", "open")),
       false},
      {"kit closed, last unit", reply(ok, unit("B", "Data Security Kit", "closed")), false},
      {"no kit", reply(ok, unit("A", "Finisher", "open")), false},
      {"no units", reply(ok, ""), false},
      {"result code in lower case", reply("<result-code>ok</result-code>", unit("B", "Data Security Kit", "open")),
       true},
      {"no result code", reply("", unit("B", "Data Security Kit", "open")), true},
      {"refused", reply("<result-code>NG</result-code>", unit("B", "Data Security Kit", "open")), std::nullopt},
      {"refused, empty text", reply("<result-code> </result-code>", ""), false},
      {"not XML", "Service Unavailable", std::nullopt},
      {"empty", "", std::nullopt},
      {"cut short", reply(ok, unit("B", "Data Security Kit", "open")).substr(0, 120), std::nullopt},
  };
  // Each case names itself in the failure message.
  for (const Case& c : cases) EXPECT_EQ(ReadSecurityKitReply(c.bytes), c.installed) << c.what;

  // The walk stops at depth 20: a kit nested deeper is not seen.
  std::string deep;
  // Each pass wraps the whole string in one more u element, so after 20 passes it opens with 20
  // '<u>' tags of 3 characters each.
  for (int i = 0; i < 20; ++i) deep = "<u>" + deep + "</u>";
  // Inserting at 3 * 20 = 60 puts the name and status inside the innermost element, at depth 20,
  // where the walk no longer looks.
  deep.insert(3 * 20, "<n>Data Security Kit</n><s>open</s>");
  EXPECT_EQ(ReadSecurityKitReply(deep), false);
  std::string shallow;
  // With 15 levels the insertion at 45 lands at depth 15, within reach of the walk, so the kit is
  // found.
  for (int i = 0; i < 15; ++i) shallow = "<u>" + shallow + "</u>";
  shallow.insert(3 * 15, "<n>Data Security Kit</n><s>open</s>");
  EXPECT_EQ(ReadSecurityKitReply(shallow), true);
}

// ---- detection against the simulated device ----

TEST_F(DocControlSettingsDialogTest, DetectionShowsWhatTheDeviceSaysAndFailuresShowTheAlert) {
  // Port 80 needs root; without it every detection test here is skipped.
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  // One row per detection, all played in the same open dialog against the device at 127.0.0.73.
  struct Detection {
    const char* what;
    std::optional<Scenario> device;  // none: nothing listens
    bool start;                      // the kit box before
    std::optional<bool> shown;       // after; none: failure, the alert, the box unchanged
  };
  // Replies without XML: plain text, and an empty body.
  Scenario garbage;
  garbage.body = "Service Unavailable";
  Scenario empty;
  empty.body = "";
  const Detection detections[] = {
      {"kit open", Units({kFinisher, kKitOpen}), false, true},
      {"kit closed", Units({kKitClosed, kFinisher}), true, false},
      {"no kit", Units({kFinisher}), true, false},
      {"result code ok in lower case", Units({kKitOpen}, "ok"), false, true},
      {"result code NG", Units({kKitOpen}, "NG"), false, std::nullopt},
      {"not XML", garbage, true, std::nullopt},
      {"empty reply", empty, false, std::nullopt},
      {"nothing listening", std::nullopt, true, std::nullopt},
  };
  UseDevice(73);
  OpenDialog();
  for (const Detection& d : detections) {
    SCOPED_TRACE(d.what);
    // Each row starts with no device, so a row without a scenario has nothing listening on the
    // address.
    StopDevices();
    if (d.device) {
      ASSERT_NE(StartDevice(73, *d.device), nullptr);
    }
    // The box is set first so that a failure, which must leave it alone, can be told apart from a
    // result.
    pf::SetControlValue(Dialog(kKitCheckBoxID), d.start ? 1 : 0);
    // Clearing the front end drops what the previous row recorded, so Alerts below sees this row's
    // alerts only.
    pf::DefaultFrontEnd().Clear();
    ClickUpdate();
    ASSERT_TRUE(DetectionEnded());
    EXPECT_FALSE(pf::IsControlVisible(Dialog(kDetectProgressID)));
    // On failure value_or falls back to start: the box keeps its earlier value.
    EXPECT_EQ(KitBox(), d.shown.value_or(d.start));
    if (d.shown) {
      EXPECT_TRUE(Alerts().empty());
    } else {
      // A failure shows exactly one stop alert with the failure message.
      ASSERT_EQ(Alerts().size(), 1u);
      EXPECT_EQ(Alerts()[0].message, kFailedMessage);
      EXPECT_EQ(Alerts()[0].type, pf::kAlertStopAlert);
    }
    EXPECT_FALSE(pane().kit.installed);  // only OK changes it
  }
}

TEST_F(DocControlSettingsDialogTest, TheDialogIsBusyWhileTheDeviceAnswersAndGetsTheRequestDocument) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  // A paced device holds its reply until ReleaseDevices, so the dialog can be seen busy in
  // between.
  mfpdevice::DeviceServer* device = StartDevice(74, Units({kKitOpen}), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  UseDevice(74);
  OpenDialog();
  ClickUpdate();
  EXPECT_TRUE(Busy());
  ReleaseDevices();
  ASSERT_TRUE(DetectionEnded());
  EXPECT_TRUE(KitBox());
  EXPECT_TRUE(Alerts().empty());

  // Checks that the device saw one request and that it carries both strings.
  ASSERT_NO_FATAL_FAILURE(test_support::ExpectOneRequestWith(*device, "vantorel.print.pde.orvex.DocControl",
                                                               "subunitList.xml"));

  // Cancel after a successful detection changes nothing.
  CloseDialog(kCancel);
  // Cancel drops the detected kit: neither the pane nor the preferences record it.
  EXPECT_FALSE(pane().kit.installed);
  EXPECT_FALSE(Pref(kPrefDSK).has_value());

  // OK after one records it.
  OpenDialog();
  ClickUpdate();
  ReleaseDevices();
  ASSERT_TRUE(DetectionEnded());
  CloseDialog(kOK);
  EXPECT_TRUE(pane().kit.installed);
  EXPECT_EQ(Pref(kPrefDSK), pf::Value(true));
  EXPECT_EQ(Pref(kPrefPrinterURL), pf::Value(Address(74)));
}

TEST_F(DocControlSettingsDialogTest, ADeviceThatNeverAnswersTimesOutAfterTwentySeconds) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  // A manual clock at 500 s lets the test check the time-out to the second.
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  // Paced and never released, the device holds its reply, so only the time-out can end the
  // detection.
  ASSERT_NE(StartDevice(75, Units({kKitOpen}), /*paced=*/true), nullptr);
  UseDevice(75);
  OpenDialog();
  ClickUpdate();
  // Run until Update is enabled again, for at most 60 s; kStopped means the condition ended the
  // run, not the limit.
  ASSERT_EQ(pf::RunLoop::Main().Run([&] { return DialogEnabled(kUpdateButtonID); }, 60.0),
            pf::RunLoop::RunResult::kStopped);
  // 500 + 20: the time-out ended the detection exactly twenty seconds after the start.
  EXPECT_DOUBLE_EQ(clock->Now(), 520.0);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].message, kFailedMessage);
  // The box started off, and a time-out, being a failure, leaves it off.
  EXPECT_FALSE(KitBox());
}

TEST_F(DocControlSettingsDialogTest, OkAndCancelEndARunningDetectionWithoutAnAlert) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  mfpdevice::DeviceServer* device = StartDevice(76, Units({kKitOpen}), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  UseDevice(76);
  std::size_t asked = 0;
  // Cancel first, then OK, each on a newly opened dialog against the same paced device.
  for (const std::uint32_t command : {kCancel, kOK}) {
    OpenDialog();
    ClickUpdate();
    ++asked;
    // Wait for this round's request, so the detection is surely running when the dialog closes.
    ASSERT_TRUE(RunUntil([&] { return device->Requests().size() == asked; }));
    ASSERT_TRUE(pane().soap->running());
    CloseDialog(command);
    // Closing the dialog ends the detection and closes its spool.
    EXPECT_FALSE(pane().soap->running());
    EXPECT_FALSE(pane().soap->spoolOpen());
    ReleaseDevices();
    pf::RunLoop::Main().Run([] { return false; }, 30.0);  // the reply, then past the time-out
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(pane().kit.installed);  // the reply that came late set nothing
  }
}

TEST_F(DocControlSettingsDialogTest, ACheckedBoxStaysOnOnceTheDetectionFoundTheKitAndOkRecordedIt) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  ASSERT_NE(StartDevice(77, Units({kFinisher, kKitOpen})), nullptr);
  ASSERT_EQ(Restart("socket://127.0.0.77:9100"), 0);  // the kit is asked where the URI points
  // The pane opens; the dialog appears only when the check box is clicked below.
  ASSERT_EQ(Open(), 0);
  bool ran = false;
  // Played inside the dialog's modal loop, the detection running on that loop.
  pf::RunLoop::Main().Post([&] {
    ran = true;
    EXPECT_EQ(FieldText(Dialog(kAddressFieldID)), Address(77));
    EXPECT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr);
    EXPECT_TRUE(DetectionEnded());
    EXPECT_TRUE(KitBox());
    // OK ends the modal loop, which lets Click return.
    Command(kOK);
  });
  // With no kit recorded, ticking document control opens the settings dialog.
  ASSERT_EQ(Click(kControlCheckBoxID), pf::noErr);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(On(kControlCheckBoxID));
  // With the kit recorded by OK, the box stays on and the color group is enabled.
  EXPECT_TRUE(Enabled(kColorGroupID));
  EXPECT_TRUE(pane().kit.installed);
  // The closed dialog is gone from the pane.
  EXPECT_EQ(pane().dialog, nullptr);
}

// Under AddressSanitizer this proves that nothing of a detection or of the dialog reaches a pane
// after Terminate: the pane goes while its dialog runs a detection.
TEST_F(DocControlSettingsDialogTest, TerminateWhileTheDialogDetectsEndsBothFirst) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  mfpdevice::DeviceServer* device = StartDevice(78, Units({kKitOpen}), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  UseDevice(78);
  ASSERT_EQ(Open(), 0);
  bool terminated = false;
  // Runs inside the settings dialog's loop once the Settings button has opened it.
  pf::RunLoop::Main().Post([&] {
    ClickUpdate();
    // The request must be in flight before Terminate, so that there is a detection to end.
    EXPECT_TRUE(RunUntil([&] { return device->Requests().size() == 1; }));
    EXPECT_EQ(ops().terminate(raw_context(), 0), 0);  // from inside the dialog's loop
    terminated = true;
  });
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);  // returns once the loop has ended
  EXPECT_TRUE(terminated);
  ForgetContext();
  // The reply now arrives and the time-out passes with no pane left: neither may raise an alert or
  // leave a settings window open.
  ReleaseDevices();
  pf::RunLoop::Main().Run([] { return false; }, 60.0);
  EXPECT_TRUE(Alerts().empty());
  for (pf::WindowRef window : pf::AllWindows()) EXPECT_NE(window->name(), kSettingsWindowName);
}

}  // namespace
}  // namespace dctest
