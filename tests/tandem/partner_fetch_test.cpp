// Update in the tandem settings dialog: this printer, the simulated device, is asked for its
// partner's address with the bundle's request document; the address read fills the partner
// field, every failure shows the alert and keeps the field; a silent device times out; OK,
// Cancel and Terminate stop a running exchange without its completion.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/soap_exchange.h"
#include "framework/controls.h"
#include "panes/tandem/partner_address_exchange.h"
#include "platform/core/file_io.h"
#include "tandem_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/hostile_replies.h"
#include "tests/support/simulated_devices.h"
#include "tools/mfp-device/device_replies.h"

namespace tandemtest {
namespace {

using namespace vantorel;
using mfpdevice::Scenario;

constexpr std::uint32_t kOK = pf::kHICommandOK;
constexpr std::uint32_t kCancel = pf::kHICommandCancel;
constexpr char kFailureMessage[] = "Could not retrieve Slave Machine's IP Address.";

Scenario Partner(std::optional<std::string> address, std::optional<std::string> result_code = "OK") {
  Scenario scenario;
  scenario.partnerAddress = std::move(address);
  scenario.resultCode = std::move(result_code);
  return scenario;
}

// The simulated devices of tests/support/simulated_devices.h, the exchange spooling in a TMPDIR
// of the test's own.
class PartnerFetchTest : public test_support::WithSimulatedDevices<TandemPrintPaneTest> {
 protected:
  // The pane for a printer at lpd://127.0.0.<host>/queue, with its dialog open.
  void StartWithDialog(int host) {
    UsePrinter("lpd://" + Address(host) + "/queue");
    ASSERT_EQ(Start(), 0);
    OpenDialog();
    ASSERT_EQ(DialogText(kOwnAddressID), Address(host));
  }

  // Clicks Update with the own address field as it is.
  void Update() { ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr); }
  // The exchange has ended once Update is back.
  bool FetchEnded() { return RunUntil([&] { return DialogEnabled(kUpdateButtonID); }); }
  bool Busy() { return !DialogEnabled(kUpdateButtonID) && DialogVisible(kProgressID); }
};

TEST_F(PartnerFetchTest, UpdateShowsTheAddressThePrinterGivesAndOkTakesIt) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  mfpdevice::DeviceServer* device = StartDevice(80, Partner("10.0.0.25"), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  StartWithDialog(80);
  Update();
  EXPECT_TRUE(Busy());
  ReleaseDevices();
  ASSERT_TRUE(FetchEnded());
  EXPECT_FALSE(DialogVisible(kProgressID));
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(DialogText(kPartnerAddressID), "10.0.0.25");
  EXPECT_EQ(pane().partnerAddress, std::nullopt);  // only OK takes it

  // The device got this bundle's own request document, byte for byte.
  ASSERT_NO_FATAL_FAILURE(test_support::ExpectOneRequestWith(*device, "vantorel.print.pde.orvex.TandemPrint",
                                                               "listfiles2.xml"));

  CloseDialog(kOK);
  EXPECT_EQ(pane().partnerAddress, "10.0.0.25");
  pf::SetControlValue(Control(kTandemCheckBoxID), 1);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("tandemPrint.uri"), "lpd://10.0.0.25/");
}

TEST_F(PartnerFetchTest, EveryFailureShowsTheAlertAndKeepsThePartnerField) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  struct Failure {
    const char* what;
    int host;
    std::optional<Scenario> device;  // none: nothing listens there
  };
  Scenario garbage;
  garbage.body = "Service Unavailable";
  std::vector<Failure> failures = {
      {"empty address element", 81, Partner("")},
      {"failing result code", 82, Partner("10.0.0.25", "NG")},
      {"no address", 83, Partner(std::nullopt)},
      {"not XML", 84, garbage},
      {"nothing listening", 85, std::nullopt},
  };
  // And what no device should answer, each on its own address from 127.0.0.92 (99: nobody).
  int host = 92;
  for (auto& [what, scenario] : test_support::HostileReplies(Partner("10.0.0.25"), Address(99)))
    failures.push_back({what, host++, std::move(scenario)});
  mfpdevice::DeviceServer* elsewhere = StartDevice(99, Partner("10.0.0.66"));  // where a redirect leads
  ASSERT_NE(elsewhere, nullptr);
  StartWithDialog(81);
  SetFieldText(Dialog(kPartnerAddressID), "10.0.0.9");
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    if (failure.device) {
      ASSERT_NE(StartDevice(failure.host, *failure.device), nullptr);
    }
    pf::DefaultFrontEnd().Clear();
    SetFieldText(Dialog(kOwnAddressID), Address(failure.host));
    Update();
    ASSERT_TRUE(FetchEnded());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].message, kFailureMessage);
    EXPECT_EQ(Alerts()[0].type, pf::kAlertStopAlert);
    EXPECT_FALSE(DialogVisible(kProgressID));
    EXPECT_EQ(DialogText(kPartnerAddressID), "10.0.0.9");
  }
  EXPECT_TRUE(elsewhere->Requests().empty());
}

// Another print dialog of this user asking its printer at the same moment: each fetch reads its
// own printer's reply.
TEST_F(PartnerFetchTest, AFetchElsewhereAtTheSameTimeDisturbsNeither) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  ASSERT_NE(StartDevice(102, Partner("10.0.0.25"), /*paced=*/true), nullptr);
  const Scenario other = Partner("10.0.0.26");
  ASSERT_NE(StartDevice(103, other, /*paced=*/true), nullptr);
  StartWithDialog(102);
  test_support::RivalExchange rival(
      tandem::kPartnerSpoolFile, std::filesystem::path(VANTOREL_PDE_DIR) /
                                     "vantorel.print.pde.orvex.TandemPrint.plugin/Contents/Resources/listfiles2.xml");
  Update();
  ASSERT_TRUE(rival.Start(Address(103)));
  ReleaseDevices();
  ASSERT_TRUE(FetchEnded());
  ASSERT_TRUE(RunUntil([&] { return rival.ended(); }));
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(DialogText(kPartnerAddressID), "10.0.0.25");
  EXPECT_EQ(rival.result(), true);
  EXPECT_EQ(rival.reply(), mfpdevice::ReplyDocument(mfpdevice::Operation::GetTandemPartner, other));
}

TEST_F(PartnerFetchTest, APrinterThatDoesNotAnswerTimesOutAfterTwentySeconds) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  ASSERT_NE(StartDevice(86, Partner("10.0.0.25"), /*paced=*/true), nullptr);
  StartWithDialog(86);
  Update();
  ASSERT_EQ(pf::RunLoop::Main().Run([&] { return DialogEnabled(kUpdateButtonID); }, 60.0),
            pf::RunLoop::RunResult::kStopped);
  EXPECT_DOUBLE_EQ(clock->Now(), 520.0);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].message, kFailureMessage);
  EXPECT_EQ(DialogText(kPartnerAddressID), "");
}

// OK and Cancel end the exchange at once: the button comes back, and neither the reply that
// still arrives nor the time-out's moment shows anything.
TEST_F(PartnerFetchTest, OkAndCancelStopARunningExchangeWithoutItsCompletion) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  for (const std::uint32_t command : {kCancel, kOK}) {
    SCOPED_TRACE(command == kOK ? "OK" : "Cancel");
    const int host = command == kOK ? 88 : 87;
    mfpdevice::DeviceServer* device = StartDevice(host, Partner("10.0.0.99"), /*paced=*/true);
    ASSERT_NE(device, nullptr);
    StartWithDialog(host);
    SetFieldText(Dialog(kPartnerAddressID), "10.0.0.25");
    Update();
    ASSERT_TRUE(RunUntil([&] { return device->Requests().size() == 1; }));
    ASSERT_TRUE(Busy());
    ASSERT_EQ(Command(command), pf::noErr);
    EXPECT_TRUE(DialogEnabled(kUpdateButtonID));
    EXPECT_FALSE(DialogVisible(kProgressID));
    EXPECT_EQ(pane().soap->state(), device::SoapState::kIdle);
    EXPECT_FALSE(pane().soap->spoolOpen());

    ReleaseDevices();
    pf::RunLoop::Main().Run([] { return false; }, 60.0);  // the reply, then well past the time-out
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(DialogText(kPartnerAddressID), "10.0.0.25");
    EXPECT_EQ(pane().partnerAddress, command == kOK ? std::optional<std::string>("10.0.0.25") : std::nullopt);
    pane().dialog.reset();
    Stop();
  }
}

// Under AddressSanitizer this proves that nothing of an exchange reaches a pane after Terminate.
TEST_F(PartnerFetchTest, TerminateEndsARunningExchangeBeforeItFreesThePane) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  mfpdevice::DeviceServer* device = StartDevice(89, Partner("10.0.0.25"), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  StartWithDialog(89);
  Update();
  ASSERT_TRUE(RunUntil([&] { return device->Requests().size() == 1; }));
  Stop();  // Terminate, the dialog with it
  ReleaseDevices();
  pf::RunLoop::Main().Run([] { return false; }, 60.0);
  EXPECT_GE(clock->Now(), 560.0);
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
}  // namespace tandemtest
