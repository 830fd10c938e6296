// The filing folder dialog of the Job Control pane: the folder button opens it modally, a fetch
// from the simulated device fills its list (or shows the alert and keeps the old list), the rows
// and their selection drive the pass code field, OK and Cancel, and a fetch that outlives the
// dialog or the whole pane.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/credential_forms.h"
#include "device/soap_exchange.h"
#include "framework/controls.h"
#include "job_control_fixture.h"
#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/folder_list_view.h"
#include "platform/core/file_io.h"
#include "platform/secret_fields/secret_fields.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/simulated_devices.h"
#include "tools/mfp-device/device_server.h"

namespace jctest {
namespace {

using namespace vantorel;
using namespace vantorel::jobcontrol;
using mfpdevice::Folder;
using mfpdevice::Scenario;

constexpr std::uint32_t kOK = pf::kHICommandOK;
constexpr std::uint32_t kCancel = pf::kHICommandCancel;

// A folder list reply with the given "files" content, written as a device would.
std::string FolderReply(const std::string& files, const std::string& result_code = "OK") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
         "  <SOAP-ENV:Body>\n    <ListFilesResponse xmlns=\"urn:vantorel:mfp-srv\">\n"
         "      <result-code>" + result_code + "</result-code>\n      <files>" + files +
         "</files>\n    </ListFilesResponse>\n  </SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
}

Scenario Replying(std::string body) {
  Scenario scenario;
  scenario.body = std::move(body);
  return scenario;
}

Scenario Folders(std::vector<Folder> folders) {
  Scenario scenario;
  scenario.folders = std::move(folders);
  return scenario;
}

pf::Value Entry(const std::string& name, bool password, bool dir = true) {
  return pf::Value(pf::Dictionary{{"name", name}, {"password", password}, {"dir", dir}, {"add", false}});
}

// The simulated devices of tests/support/simulated_devices.h, the exchange spooling in a TMPDIR
// of the test's own.
class FilingFolderDialogTest : public test_support::WithSimulatedDevices<JobControlPaneTest> {
 protected:
  void SetUp() override {
    WithSimulatedDevices::SetUp();
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(Click(kRetentionSwitchID), 0);
    ASSERT_EQ(Click(kFilingChoiceID, kFilingIntoFolder), 0);
    ASSERT_TRUE(Enabled(kFolderButtonID));
  }

  // The dialog as FilingFolderDialog::Create leaves it, in front of the print dialog, without its
  // modal loop, so that the test can look between the user's steps.
  void OpenDialog() {
    ASSERT_EQ(pane().folderDialog.Create(pane()), 0);
    pf::ShowWindow(pane().folderDialog.window());
  }
  void CloseDialog(std::uint32_t command) {
    Command(command);
    pane().folderDialog.Dispose();
  }
  pf::ControlRef Dialog(std::int32_t id) {
    return pane_test::DialogControl(pane().folderDialog.window(), kFolderDialogSignature, id);
  }
  bool DialogEnabled(std::int32_t id) { return pf::IsControlActive(Dialog(id)); }
  pf::OSStatus Command(std::uint32_t command) { return pf::SendCommand(pane().folderDialog.window(), command); }
  pf::OSStatus Select(pf::DataBrowserItemID item) { return pf::SelectListItem(Dialog(kFolderListID), item); }

  // Types the address and clicks Update.
  void Update(const std::string& address) {
    SetFieldText(Dialog(kAddressID), address);
    ASSERT_EQ(pf::ClickControl(Dialog(kUpdateButtonID)), pf::noErr);
  }
  // The fetch has ended once the dialog's Update button is back.
  bool FetchEnded() { return RunUntil([&] { return DialogEnabled(kUpdateButtonID); }); }

  // Each row as shown: its text, and " +lock" with the locked icon.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    pf::ControlRef list = Dialog(kFolderListID);
    for (const pf::DataBrowserItemID item : list->browser()->items) {
      const pf::DataBrowserCell cell = pf::GetDataBrowserCell(list, item, kFileColumnProperty);
      EXPECT_EQ(cell.status, pf::noErr);
      const bool locked = cell.icon && cell.icon->type == pf::kLockedIcon;
      rows.push_back(cell.text.value_or("") + (locked ? " +lock" : ""));
    }
    return rows;
  }
  std::vector<pf::DataBrowserItemID> Selected() {
    const auto& selection = Dialog(kFolderListID)->browser()->selection;
    return {selection.begin(), selection.end()};
  }
  bool PassCodeEnabled() {
    const bool field = DialogEnabled(kPassCodeID);
    EXPECT_EQ(DialogEnabled(kPassCodeLabelID), field);
    EXPECT_EQ(DialogEnabled(kPassCodeLockID), field);
    return field;
  }

};

TEST_F(FilingFolderDialogTest, OpensWithTheRememberedValuesAndTheSavedFolderSelected) {
  pane().folderList = pf::Array{Entry("Sales", false), Entry("Board", true)};
  pane().deviceAddress = "192.0.2.7";
  pane().folderPassCode = "4321";
  pane().folderPassCodeLocked = true;
  pane().selectedFolderItem = 5002;
  OpenDialog();

  EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Folder", "Sales", "Board +lock"}));
  EXPECT_EQ(Selected(), std::vector<pf::DataBrowserItemID>{5002});
  EXPECT_TRUE(PassCodeEnabled());
  EXPECT_EQ(FieldText(Dialog(kAddressID)), "192.0.2.7");
  EXPECT_TRUE(pf::IsControlVisible(Dialog(kAddressID)));
  EXPECT_FALSE(pf::IsControlVisible(Dialog(kSecondAddressID)));
  EXPECT_FALSE(pf::IsControlVisible(Dialog(kFetchProgressID)));
  EXPECT_EQ(FieldText(Dialog(kPassCodeID)), "4321");
  EXPECT_TRUE(pf::IsControlSecret(Dialog(kPassCodeID)));
  EXPECT_EQ(pf::GetControlValue(Dialog(kPassCodeLockID)), 1);
  pf::ControlButtonContentInfo icon;
  ASSERT_EQ(pf::GetBevelButtonContentInfo(Dialog(kPassCodeLockID), &icon), pf::noErr);
  EXPECT_EQ(icon.iconRef.type, pf::kLockedIcon);
  // Localised titles, labels with their colon.
  std::string text;
  pf::CopyWindowTitleAsCFString(pane().folderDialog.window(), &text);
  EXPECT_EQ(text, "Stored to");
  EXPECT_EQ(FieldText(Dialog(kPassCodeLabelID)), "Pass Code:");
  EXPECT_EQ(pane().mainFolderName, "Main Folder");

  // A selected folder item below the main folder's opens as the main folder.
  pane().folderDialog.Dispose();
  pane().selectedFolderItem = 0;
  OpenDialog();
  EXPECT_EQ(Selected(), std::vector<pf::DataBrowserItemID>{5000});
  EXPECT_EQ(pane().folderDialog.saved(), 5000);
  EXPECT_FALSE(PassCodeEnabled());
}

TEST_F(FilingFolderDialogTest, TheFolderButtonRunsTheDialogAndCancelBringsBackTheFolder) {
  pane().folderList = pf::Array{Entry("Sales", false), Entry("Board", true), Entry("Legal", false)};
  pane().selectedFolderItem = 5001;
  std::vector<std::int32_t> seen;
  // Played inside the dialog's modal loop.
  pf::RunLoop::Main().Post([&] {
    EXPECT_EQ(pf::FrontWindow(), pane().folderDialog.window());
    EXPECT_EQ(Select(5002), pf::noErr);
    seen.push_back(pane().selectedFolderItem);
    EXPECT_EQ(pf::TypeText(Dialog(kPassCodeID), "99"), pf::noErr);
    EXPECT_EQ(Command(kCancel), pf::noErr);
  });
  ASSERT_EQ(Click(kFolderButtonID), pf::noErr);

  EXPECT_EQ(seen, std::vector<std::int32_t>{5002});  // the choice changes live...
  EXPECT_EQ(pane().selectedFolderItem, 5001);           // ...and Cancel takes it back
  EXPECT_EQ(pane().folderPassCode, "");
  EXPECT_EQ(pane().folderDialog.window(), nullptr);
  EXPECT_NE(pf::FrontWindow(), nullptr);
  EXPECT_TRUE(pf::FrontWindow()->name() != kFolderDialogWindowName);
}

TEST_F(FilingFolderDialogTest, ADialogThatCannotBeMadeIsNotShown) {
  const pf::Bundle* bundle = pane().bundle;
  pane().bundle = nullptr;  // no nib to make it from
  EXPECT_NE(pane().folderDialog.Create(pane()), pf::noErr);
  pane().folderDialog.Dispose();
  ASSERT_EQ(Click(kFolderButtonID), pf::noErr);  // returns at once: no modal loop runs
  pane().bundle = bundle;
  EXPECT_EQ(pane().folderDialog.window(), nullptr);
  for (pf::WindowRef window : pf::AllWindows()) EXPECT_NE(window->name(), kFolderDialogWindowName);
}

TEST_F(FilingFolderDialogTest, OkKeepsThePassCodeAndRemembersTheAddressAndList) {
  SetPref("Hard Disk Drive", pf::Value(false));
  pane().folderList = pf::Array{Entry("Sales", false), Entry("Board", true)};
  OpenDialog();
  SetFieldText(Dialog(kAddressID), "127.0.0.1");
  ASSERT_EQ(Select(5002), pf::noErr);
  ASSERT_EQ(pf::TypeText(Dialog(kPassCodeID), "2468"), pf::noErr);
  ASSERT_EQ(pf::ClickControl(Dialog(kPassCodeLockID)), pf::noErr);
  CloseDialog(kOK);

  EXPECT_EQ(pane().selectedFolderItem, 5002);
  EXPECT_EQ(pane().folderPassCode, "2468");
  EXPECT_TRUE(pane().folderPassCodeLocked);
  EXPECT_EQ(pane().deviceAddress, "127.0.0.1");
  EXPECT_EQ(Pref("address"), pf::Value("127.0.0.1"));
  EXPECT_EQ(Pref("files"), pf::Value(*pane().folderList));
  EXPECT_EQ(Pref("Hard Disk Drive"), pf::Value(true));

  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("filing"), "3");
  EXPECT_EQ(Setting("folderPath"), device::PlainHexForm("Board"));
  EXPECT_EQ(device::ReadFixedKeyHexForm(*Setting("folderPassword2"), device::FixedKeyHexSize::Digits32), "2468");
  EXPECT_EQ(std::stoul(*Setting("holdButton")) & kFolderPassCodeLockBit, kFolderPassCodeLockBit);
}

TEST_F(FilingFolderDialogTest, ThePassCodeTakesAtMostEightDigitsAndNothingWhileLocked) {
  pane().folderList = pf::Array{Entry("Board", true)};
  OpenDialog();
  ASSERT_EQ(Select(5001), pf::noErr);
  pf::ControlRef field = Dialog(kPassCodeID);
  pf::TypeText(field, "12a34-5678 9");
  EXPECT_EQ(FieldText(field), "12345678");
  pf::TypeKey(field, 8);  // backspace
  EXPECT_EQ(FieldText(field), "1234567");
  pf::PasteText(field, "0");
  EXPECT_EQ(FieldText(field), "1234567");
  pf::ClickControl(Dialog(kPassCodeLockID));
  pf::TypeText(field, "0");
  pf::TypeKey(field, 8);
  EXPECT_EQ(FieldText(field), "1234567");
}

TEST_F(FilingFolderDialogTest, AFetchedListShowsFoldersWithTheirLockAndDrivesThePassCode) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  const std::string reply = FolderReply(
      "<file><name>Sales</name><password>false</password><dir>true</dir></file>"
      "<file><name>Board</name><password>false</password><dir>true</dir></file>"
      "<file><name>Legal</name><password>TRUE</password><dir>true</dir></file>");
  mfpdevice::DeviceServer* device = StartDevice(61, Replying(reply), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  OpenDialog();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Main Folder"});
  Update(Address(61));
  // Busy until the fetch ends.
  EXPECT_FALSE(DialogEnabled(kUpdateButtonID));
  EXPECT_TRUE(pf::IsControlVisible(Dialog(kFetchProgressID)));
  ReleaseDevices();
  ASSERT_TRUE(FetchEnded());
  EXPECT_FALSE(pf::IsControlVisible(Dialog(kFetchProgressID)));
  EXPECT_TRUE(Alerts().empty());

  EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Folder", "Sales", "Board", "Legal +lock"}));
  ASSERT_EQ(Select(5003), pf::noErr);
  EXPECT_EQ(pane().selectedFolderItem, 5003);
  EXPECT_TRUE(PassCodeEnabled());
  ASSERT_EQ(Select(5000), pf::noErr);
  EXPECT_EQ(pane().selectedFolderItem, 5000);
  EXPECT_FALSE(PassCodeEnabled());

  // The device got the bundle's request document as it is stored.
  std::error_code error;
  const auto document = pf::ReadWholeFile(std::filesystem::path(VANTOREL_PDE_DIR) /
                                              "vantorel.print.pde.orvex.JobControl.plugin/Contents/Resources/listfiles2.xml",
                                          error);
  ASSERT_TRUE(document) << error.message();
  const auto requests = device->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, *document);
  EXPECT_EQ(requests[0].path, "/vantorel-mfp-srv");
}

TEST_F(FilingFolderDialogTest, AReplyWithoutResultCodeReplacesTheListAndANonFolderIsAnEmptyRow) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  Scenario scenario = Folders({{"Sales", false, true}, {"notes.txt", false, false}, {"Board", true, true}});
  scenario.resultCode.reset();
  ASSERT_NE(StartDevice(62, scenario), nullptr);
  pane().folderList = pf::Array{Entry("Old", false)};
  pane().selectedFolderItem = 5001;
  OpenDialog();
  Update(Address(62));
  ASSERT_TRUE(FetchEnded());
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(pane().folderList,
            (pf::Array{Entry("Sales", false), Entry("notes.txt", false, false), Entry("Board", true)}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Folder", "Sales", "", "Board +lock"}));
  EXPECT_EQ(Selected(), std::vector<pf::DataBrowserItemID>{5001});  // the chosen item shown again

  // The empty row can be selected like any other.
  ASSERT_EQ(Select(5002), pf::noErr);
  EXPECT_EQ(Selected(), std::vector<pf::DataBrowserItemID>{5002});
  EXPECT_EQ(pane().selectedFolderItem, 5002);
  EXPECT_FALSE(PassCodeEnabled());
}

TEST_F(FilingFolderDialogTest, AFailedFetchShowsTheAlertAndKeepsTheOldList) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  struct Failure {
    const char* what;
    int host;
    std::optional<Scenario> device;  // none: nothing listens there
  };
  Scenario refused = Folders({{"Sales", false, true}});
  refused.resultCode = "unsupported-operation";
  Scenario no_files;
  no_files.folders.reset();
  const std::vector<Failure> failures = {
      {"unsupported operation", 64, refused},
      {"no files", 65, no_files},
      {"not XML", 66, Replying("Service Unavailable")},
      {"empty reply", 67, Replying("")},
      {"nothing listening", 68, std::nullopt},
  };
  pane().folderList = pf::Array{Entry("Old", true)};
  const pf::Array old_list = *pane().folderList;
  OpenDialog();
  for (const Failure& failure : failures) {
    if (failure.device) {
      ASSERT_NE(StartDevice(failure.host, *failure.device), nullptr) << failure.what;
    }
    pf::DefaultFrontEnd().Clear();
    Update(Address(failure.host));
    ASSERT_TRUE(FetchEnded()) << failure.what;
    ASSERT_EQ(Alerts().size(), 1u) << failure.what;
    EXPECT_EQ(Alerts()[0].message, "Could not retrieve Folder Names.");
    EXPECT_EQ(Alerts()[0].explanation, "Address tried: " + Address(failure.host)) << failure.what;
    EXPECT_EQ(Alerts()[0].type, pf::kAlertStopAlert);
    EXPECT_FALSE(pf::IsControlVisible(Dialog(kFetchProgressID)));
    EXPECT_EQ(pane().folderList, old_list) << failure.what;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Folder", "Old +lock"})) << failure.what;
  }

  // An empty address asks nothing.
  pf::DefaultFrontEnd().Clear();
  Update("");
  EXPECT_TRUE(DialogEnabled(kUpdateButtonID));
  EXPECT_FALSE(pane().soap->running());
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(FilingFolderDialogTest, ADeviceThatStopsAnsweringTimesOutAfterTwentySeconds) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  ASSERT_NE(StartDevice(69, Folders({{"Sales", false, true}}), /*paced=*/true), nullptr);
  OpenDialog();
  Update(Address(69));
  ASSERT_EQ(pf::RunLoop::Main().Run([&] { return DialogEnabled(kUpdateButtonID); }, 60.0),
            pf::RunLoop::RunResult::kStopped);
  EXPECT_DOUBLE_EQ(clock->Now(), 520.0);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].message, "Could not retrieve Folder Names.");
  EXPECT_EQ(Rows(), std::vector<std::string>{"Main Folder"});
}

TEST_F(FilingFolderDialogTest, AFetchThatEndsAfterTheDialogClosedTouchesNoControl) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  ASSERT_NE(StartDevice(70, Folders({{"Sales", false, true}}), /*paced=*/true), nullptr);
  OpenDialog();
  Update(Address(70));
  CloseDialog(kCancel);
  ReleaseDevices();
  ASSERT_TRUE(RunUntil([&] { return !pane().soap->running(); }));
  // Its list still replaces the folder list, unremembered until an OK.
  EXPECT_EQ(pane().folderList, pf::Array{Entry("Sales", false)});
  EXPECT_EQ(Pref("files"), pf::Value(pf::Array{}));
  EXPECT_TRUE(Alerts().empty());

  // A failure after the dialog closed shows no alert.
  Scenario refused;
  refused.resultCode = "unsupported-operation";
  ASSERT_NE(StartDevice(71, refused, /*paced=*/true), nullptr);
  OpenDialog();
  Update(Address(71));
  CloseDialog(kOK);
  ReleaseDevices();
  ASSERT_TRUE(RunUntil([&] { return !pane().soap->running(); }));
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(pane().folderList, pf::Array{Entry("Sales", false)});
}

// Under AddressSanitizer this proves that nothing of the dialog touches the pane once Terminate
// freed it from inside the dialog's loop.
TEST_F(FilingFolderDialogTest, TerminateWhileTheDialogRunsEndsItsLoop) {
  bool terminated = false;
  pf::RunLoop::Main().Post([&] {
    EXPECT_EQ(pf::FrontWindow(), pane().folderDialog.window());
    Stop();  // Terminate, from inside the dialog's loop
    terminated = true;
  });
  ASSERT_EQ(Click(kFolderButtonID), pf::noErr);  // returns once the loop has ended
  EXPECT_TRUE(terminated);
  for (pf::WindowRef window : pf::AllWindows()) EXPECT_NE(window->name(), kFolderDialogWindowName);
}

// Under AddressSanitizer this proves that nothing of a fetch reaches a pane after Terminate:
// the device's reply arrives and the time-out's moment passes after the context is freed.
TEST_F(FilingFolderDialogTest, TerminateEndsARunningFetchBeforeItFreesThePane) {
  if (!CanRunDevice()) GTEST_SKIP() << "the simulated device listens on port 80, which needs root";
  auto clock = std::make_shared<pf::ManualClock>(500.0);
  pf::RunLoop::Main().SetClock(clock);
  mfpdevice::DeviceServer* device = StartDevice(72, Folders({{"Sales", false, true}}), /*paced=*/true);
  ASSERT_NE(device, nullptr);
  OpenDialog();
  Update(Address(72));
  ASSERT_TRUE(RunUntil([&] { return device->Requests().size() == 1; }));
  CloseDialog(kCancel);
  ASSERT_TRUE(pane().soap->running());

  Stop();  // Terminate
  ReleaseDevices();
  pf::RunLoop::Main().Run([] { return false; }, 60.0);  // the reply, then well past the time-out
  EXPECT_GE(clock->Now(), 560.0);
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
}  // namespace jctest
