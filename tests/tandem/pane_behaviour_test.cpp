// The Tandem Print pane as the user meets it: which printers it loads for in each family, its
// titles and summary, the check box and button opening the settings dialog (only while the pane
// is shown), the dialog's fields, OK's address check and Cancel, and the pane going while the
// dialog runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/soap_exchange.h"
#include "framework/controls.h"
#include "tandem_fixture.h"

namespace tandemtest {
namespace {

using namespace vantorel;

constexpr std::uint32_t kOK = pf::kHICommandOK;
constexpr std::uint32_t kCancel = pf::kHICommandCancel;

class TandemPaneTest : public TandemPrintPaneTest {
 protected:
  void SetUp() override {
    TandemPrintPaneTest::SetUp();
    UsePrinter("lpd://127.0.0.1/queue");
  }
};

TEST_F(TandemPaneTest, OrvexLoadsForEveryModelAndTalvicOnlyForListedOnes) {
  struct Case {
    const char* ppd;
    bool talvic;
    OSStatus status;
  };
  // With talvic false every PPD loads. With talvic true the three talvic PPDs load and
  // orvex-sample is refused with kUnsupportedModel.
  const std::vector<Case> cases = {
      {"orvex-sample.ppd", false, 0},       {"talvic-extended.ppd", false, 0},
      {"talvic-standard.ppd", false, 0},    {"talvic-oem.ppd", false, 0},
      {"talvic-extended.ppd", true, 0},     {"talvic-standard.ppd", true, 0},
      {"talvic-oem.ppd", true, 0},          {"orvex-sample.ppd", true, kUnsupportedModel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ppd) + (c.talvic ? " talvic" : " orvex"));
    UsePrinter("lpd://127.0.0.1/queue", c.ppd);
    EXPECT_EQ(Start(c.talvic, false), c.status);
    // Stopping after each case lets the next Start begin from a fresh pane.
    Stop();
  }
  // Without a model name or PPD.
  UsePrinter("lpd://127.0.0.1/queue");
  // With the session's PPD cleared, Start fails with kNoPPDRecord.
  session().set_ppd(nullptr);
  EXPECT_EQ(Start(false, false), kNoPPDRecord);
}

TEST_F(TandemPaneTest, ShowsItsLocalisedTextsAndSummary) {
  ASSERT_EQ(Start(), 0);
  std::string text;
  CopyStaticTextCFString(Control(kCautionTextID), &text);
  EXPECT_EQ(text, pane().bundle->Localized(tandem::kCautionTextKey));
  // The text must also differ from its key, which shows the bundle lookup actually found a
  // translation.
  EXPECT_NE(text, tandem::kCautionTextKey);
  EXPECT_EQ(pane().controls.checkBoxTitle, "Tandem Print");
  EXPECT_EQ(pane().title, "Tandem Print");

  std::vector<std::string> titles, values;
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_EQ(titles, std::vector<std::string>{"Tandem Print"});
  EXPECT_EQ(values, std::vector<std::string>{"Off"});
  // A partner address and the check box are both set before the summary is expected to say "On".
  pane().partnerAddress = "10.0.0.25";
  pf::SetControlValue(Control(kTandemCheckBoxID), 1);
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_EQ(values, std::vector<std::string>{"On"});
}

TEST_F(TandemPaneTest, TheCheckBoxGoesBackOffWhenTheDialogIsCancelledWithoutAPartner) {
  ASSERT_EQ(Start(), 0);
  // The second lambda's click opens the dialog. The first lambda runs while the dialog's modal
  // loop is running.
  InsideDialog(
      [&] {
        // The own address is the host of the printer URI set in SetUp.
        EXPECT_EQ(DialogText(kOwnAddressID), "127.0.0.1");
        EXPECT_EQ(DialogText(kPartnerAddressID), "");
        EXPECT_EQ(pf::TypeText(Dialog(kPartnerAddressID), "10.0.0.25"), pf::noErr);
        EXPECT_EQ(Command(kCancel), pf::noErr);
      },
      [&] { ASSERT_EQ(Click(kTandemCheckBoxID), pf::noErr); });
  // Cancel, with no partner before the dialog opened, turns the check box back off and drops the
  // typed address. Write then stores an empty tandemPrint.uri.
  EXPECT_FALSE(On(kTandemCheckBoxID));
  EXPECT_EQ(pane().partnerAddress, std::nullopt);
  EXPECT_EQ(pane().dialog, nullptr);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("tandemPrint.uri"), "");
}

TEST_F(TandemPaneTest, OkTakesOnlyAPartnerThatIsADottedQuad) {
  ASSERT_EQ(Start(), 0);
  // Refused partners are an empty field, three parts, an octet of 256, an octet of 300, an empty
  // part, and five parts.
  static constexpr const char* kRefused[] = {"", "10.0.0", "10.0.0.256", "300.1.1.1", "10..0.0.1", "1.2.3.4.5"};
  std::vector<bool> open_after;
  InsideDialog(
      [&] {
        pf::ControlRef partner = Dialog(kPartnerAddressID);
        for (const char* refused : kRefused) {
          SetFieldText(partner, refused);
          Command(kOK);
          open_after.push_back(DialogOpen() && pane().dialog->window()->in_modal_loop() && !pane().partnerAddress);
        }
        SetFieldText(partner, "10.0.0.25");
        EXPECT_EQ(Command(kOK), pf::noErr);
      },
      [&] { ASSERT_EQ(Click(kTandemCheckBoxID), pf::noErr); });
  EXPECT_EQ(open_after, std::vector<bool>(std::size(kRefused), true));
  EXPECT_TRUE(On(kTandemCheckBoxID));
  EXPECT_EQ(pane().partnerAddress, "10.0.0.25");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("tandemPrint.uri"), "lpd://10.0.0.25/");
  EXPECT_EQ(Setting("tandemPrint.name"), "Office_MFP");
}

TEST_F(TandemPaneTest, TheSettingsButtonOpensTheDialogAndCancelKeepsThePartner) {
  SetSetting("tandemPrint.uri", "lpd://10.0.0.7/");
  ASSERT_EQ(Start(), 0);
  InsideDialog(
      [&] {
        EXPECT_EQ(DialogText(kPartnerAddressID), "10.0.0.7");
        SetFieldText(Dialog(kPartnerAddressID), "10.0.0.8");
        EXPECT_EQ(Command(kCancel), pf::noErr);
      },
      [&] { ASSERT_EQ(Click(kSettingsButtonID), pf::noErr); });
  // Cancel keeps the earlier partner even though the field was changed.
  EXPECT_EQ(pane().partnerAddress, "10.0.0.7");
  EXPECT_TRUE(On(kTandemCheckBoxID));

  // OK from the button keeps the new partner.
  InsideDialog(
      [&] {
        SetFieldText(Dialog(kPartnerAddressID), "10.0.0.8");
        EXPECT_EQ(Command(kOK), pf::noErr);
      },
      [&] { ASSERT_EQ(Click(kSettingsButtonID), pf::noErr); });
  EXPECT_EQ(pane().partnerAddress, "10.0.0.8");
}

TEST_F(TandemPaneTest, TheHandlersActOnlyWhileThePaneIsShown) {
  // With open false the pane is loaded but not shown, so neither handler opens the dialog.
  ASSERT_EQ(Start(false, /*open=*/false), 0);
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);  // no dialog loop: returns at once
  ASSERT_EQ(Click(kTandemCheckBoxID), pf::noErr);
  EXPECT_EQ(pane().dialog, nullptr);
  EXPECT_TRUE(On(kTandemCheckBoxID));  // left as the click made it

  // After open and then close the pane is hidden again, and the Settings button is once more
  // ignored.
  ASSERT_EQ(ops().open(raw_context()), 0);
  ASSERT_EQ(ops().close(raw_context()), 0);
  ASSERT_EQ(Click(kSettingsButtonID), pf::noErr);
  EXPECT_EQ(pane().dialog, nullptr);
}

TEST_F(TandemPaneTest, TheDialogShowsItsTitlesAndThePartnerFieldTakesDigitsAndDotsOnly) {
  ASSERT_EQ(Start(), 0);
  // With no own address known, the own address field comes up empty.
  pane().ownAddress.reset();
  OpenDialog();
  std::string text;
  pf::CopyWindowTitleAsCFString(pane().dialog->window(), &text);
  EXPECT_EQ(text, "Tandem Print Settings");
  EXPECT_EQ(DialogText(kOwnAddressLabelID), "Master Machine's IP Address:");
  EXPECT_EQ(DialogText(kPartnerAddressLabelID), "Slave Machine's IP Address:");
  EXPECT_EQ(DialogText(kOwnAddressID), "");  // not known
  EXPECT_FALSE(DialogVisible(kProgressID));
  EXPECT_TRUE(DialogEnabled(kUpdateButtonID));

  pf::ControlRef partner = Dialog(kPartnerAddressID);
  // Only digits and dots are kept: from "1a0.0 .-0:./25x" the letters, space, dash, colon and
  // slash are dropped, leaving 1 0 . 0 . 0 . 2 5.
  pf::TypeText(partner, "1a0.0 .-0:./25x");
  EXPECT_EQ(FieldText(partner), "10.0.0.25");
  pf::TypeKey(partner, kBackspaceKey);
  pf::TypeKey(partner, kBackspaceKey);
  pf::TypeText(partner, "7");
  EXPECT_EQ(FieldText(partner), "10.0.0.7");
  // Pasting is refused even for a digit, so the field stays unchanged.
  pf::PasteText(partner, "1");
  EXPECT_EQ(FieldText(partner), "10.0.0.7");
  // Update with no address asks nothing.
  EXPECT_EQ(Command(tandem::kUpdateCommand), pf::noErr);
  EXPECT_TRUE(DialogEnabled(kUpdateButtonID));
  // Update with an empty own address starts no exchange.
  EXPECT_FALSE(pane().soap->running());
  CloseDialog(kCancel);
}

// Under AddressSanitizer this proves that nothing of the dialog touches the pane once Terminate
// freed it from inside the dialog's loop.
TEST_F(TandemPaneTest, TerminateWhileTheDialogRunsEndsItsLoop) {
  ASSERT_EQ(Start(), 0);
  // Stop (Terminate) runs from inside the dialog's loop. Afterwards no window with the dialog's
  // name may remain.
  InsideDialog([&] { Stop(); }, [&] { ASSERT_EQ(Click(kTandemCheckBoxID), pf::noErr); });
  for (pf::WindowRef window : pf::AllWindows()) EXPECT_NE(window->name(), tandem::kDialogWindowName);
}

}  // namespace
}  // namespace tandemtest
