#pragma once
// The Job Control pane: user authentication, the user and job names shown on the device,
// retention of the job with a PIN, document filing into a device folder with its pass code;
// per-user remembered values behind lock buttons; the device's folder list fetched over SOAP.
//
//   job_control_pane.h/.cpp          the pane's record, its controls table and lifecycle steps
//   job_control_sync*.{h,cpp}        the print settings keys, read and written
//   job_control_handlers.h/.cpp      interlocks of the pane's controls; key_filters.cpp their typing rules
//   job_control_locks.h/.cpp         the lock buttons and the lock mask
//   job_control_preferences.h/.cpp   the remembered values
//   job_control_summary.cpp          the summary rows
//   hard_disk_option.h/.cpp          whether the printer has its hard disk
//   filing_folder_dialog.h/.cpp      the "Stored to" dialog
//   folder_list*.{h,cpp}             the folder list: its fetch, reply reader, rows and names
//   job_control_bundle.cpp           the bundle module of each family (constants and ThisPane)
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/life_token.h"
#include "framework/nib_window.h"
#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "platform/core/value.h"
#include "platform/toolkit/toolkit.h"

namespace device {
class SoapContext;
}

namespace vantorel {

struct JobControlContext;

inline constexpr pf::OSType kJobControlSignature = pf::FourCC("psjc");

// ControlIDs ('psjc', number).
enum JobControlControlNumber : std::int32_t {
  kRetentionSwitchID = 50,
  kFilingGroupID = 100,
  kFilingChoiceID = 110,
  kFolderButtonID = 120,
  kRetentionGroupID = 200,
  kRetentionChoiceID = 210,
  kPinLabelID = 220,
  kPinID = 225,
  kPinLockID = 227,
  kLoginAuthenticationID = 300,
  kLoginNameLabelID = 310,
  kLoginNameID = 315,
  kLoginNameLockID = 317,
  kPasswordLabelID = 320,
  kPasswordID = 325,
  kPasswordLockID = 327,
  kUserNumberAuthenticationID = 330,
  kUserNumberID = 335,
  kUserNumberLockID = 337,
  kNamesGroupID = 400,
  kUserNameLabelID = 410,
  kUserNameID = 415,
  kUserNameLockID = 417,
  kJobNameLabelID = 420,
  kJobNameID = 425,
  kJobNameLockID = 427,
};

// ControlIDs of the filing folder dialog ('psj1', number).
enum FolderDialogControlNumber : std::int32_t {
  kFolderOKButtonID = 1,
  kFolderCancelButtonID = 2,
  kFolderListLabelID = 100,
  kFolderListID = 105,
  kAddressLabelID = 200,
  kAddressID = 205,
  kSecondAddressID = 210,
  kFetchProgressID = 300,
  kUpdateButtonID = 400,
  kPassCodeLabelID = 500,
  kPassCodeID = 505,
  kPassCodeLockID = 507,
};

// The lock mask: one nibble per field, a set bit meaning locked. Written as the lowest bit of
// each nibble; read as any bit of it.
enum LockBit : std::uint32_t {
  kPinLockBit = 0x1,
  kLoginNameLockBit = 0x10,
  kPasswordLockBit = 0x100,
  kUserNameLockBit = 0x1000,
  kJobNameLockBit = 0x10000,
  kFolderPassCodeLockBit = 0x100000,
  kUserNumberLockBit = 0x1000000,
};
constexpr std::uint32_t LockNibble(LockBit bit) { return bit * 0xF; }

// Retention choices (radio group 210) and filing choices (radio group 110).
inline constexpr std::int32_t kRetentionChoiceCount = 3;
inline constexpr std::int32_t kFilingChoiceCount = 4;
inline constexpr std::int32_t kFilingIntoFolder = 3;

// Folder list items: the main folder, then entry i of the folder list as 5001 + i.
inline constexpr std::int32_t kMainFolderItem = 5000;

// Field limits in characters (and bytes).
inline constexpr std::size_t kDigitFieldMaxLength = 8;  // PIN, user number, folder pass code
inline constexpr std::size_t kPasswordMaxLength = 32;

inline constexpr std::size_t kContextMarkerLength = 10;
inline constexpr std::array<char, kContextMarkerLength> kContextMarker = {'J', 'o', 'b', 'C', 't',
                                                                          'l', 'P', 'a', 'n', 'e'};

struct JobControlControls {
  pf::ControlRef retentionSwitch = nullptr;   // 50
  pf::ControlRef filingGroup = nullptr;       // 100
  pf::ControlRef filingChoice = nullptr;      // 110
  pf::ControlRef folderButton = nullptr;      // 120
  pf::ControlRef retentionGroup = nullptr;    // 200
  pf::ControlRef retentionChoice = nullptr;   // 210
  pf::ControlRef pinLabel = nullptr;          // 220
  pf::ControlRef pin = nullptr;               // 225
  pf::ControlRef pinLock = nullptr;           // 227
  pf::ControlRef loginAuthentication = nullptr;       // 300
  pf::ControlRef loginNameLabel = nullptr;    // 310
  pf::ControlRef loginName = nullptr;         // 315
  pf::ControlRef loginNameLock = nullptr;     // 317
  pf::ControlRef passwordLabel = nullptr;     // 320
  pf::ControlRef password = nullptr;          // 325
  pf::ControlRef passwordLock = nullptr;      // 327
  pf::ControlRef userNumberAuthentication = nullptr;  // 330
  pf::ControlRef userNumber = nullptr;        // 335
  pf::ControlRef userNumberLock = nullptr;    // 337
  pf::ControlRef namesGroup = nullptr;        // 400
  pf::ControlRef userNameLabel = nullptr;     // 410
  pf::ControlRef userName = nullptr;          // 415
  pf::ControlRef userNameLock = nullptr;      // 417
  pf::ControlRef jobNameLabel = nullptr;      // 420
  pf::ControlRef jobName = nullptr;           // 425
  pf::ControlRef jobNameLock = nullptr;       // 427
  // Localised texts the nib gave: the retention switch's title (for the summary), and the
  // fields' default user and job names.
  std::string retentionSwitchTitle;
  std::string userNameDefault, jobNameDefault;
};

// The filing folder dialog's controls, while the dialog exists.
struct FolderDialogControls {
  pf::ControlRef okButton = nullptr;       // 1
  pf::ControlRef cancelButton = nullptr;   // 2
  pf::ControlRef listLabel = nullptr;      // 100
  pf::ControlRef list = nullptr;           // 105
  pf::ControlRef addressLabel = nullptr;   // 200
  pf::ControlRef address = nullptr;        // 205
  pf::ControlRef secondAddress = nullptr;  // 210
  pf::ControlRef progress = nullptr;       // 300
  pf::ControlRef updateButton = nullptr;   // 400
  pf::ControlRef passCodeLabel = nullptr;  // 500
  pf::ControlRef passCode = nullptr;       // 505
  pf::ControlRef passCodeLock = nullptr;   // 507
};

// Values remembered in the user's preferences, in their stored forms.
struct RememberedValues {
  std::uint32_t flags = 0;  // lock mask; a nibble makes the next read take the value, once
  std::optional<std::string> pin, loginName, password, userNumber;  // fixed-key forms
  std::optional<std::string> userName, jobName;                      // plain texts
  std::optional<std::string> folderPassCode;                         // fixed-key form
  std::optional<bool> authentication;  // false forces user-number authentication
};

// The filing folder dialog ("Stored to"); it starts from the selected folder item, which
// Cancel brings back.
class FilingFolderDialog : public PaneDialog<std::int32_t> {
 public:
  // 0 when the dialog exists; otherwise the failing step's status, and no dialog remains.
  pf::OSStatus Create(JobControlContext& context);
  void Dispose();

  FolderDialogControls controls;  // while the dialog exists
};

// One per pane instance, made by Prologue and freed by Terminate.
struct JobControlContext : PaneBase {
  JobControlContext();
  ~JobControlContext();

  // The pane's steps (job_control_pane.cpp).
  OSStatus Identify();  // the title of the nib's pane window
  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  void ReadSettings(PaneSettings& settings);
  void WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Close();  // refuses while the user or job name is missing

  // Written at the end of Initialize; lets the print button handler recognise its own data.
  std::array<char, kContextMarkerLength> marker{};

  pf::WindowRef window = nullptr;       // the print dialog window
  pf::ControlRef parentPane = nullptr;  // the user pane the controls live in
  pf::ControlRef defaultButton = nullptr;
  // Removed when the context goes, so no handler runs with a freed context.
  PaneEventHandlers printButtonHandlers;
  PaneEventHandlers controlHandlers;
  // The pane's window from the nib: made in Prologue for the title, its controls moved into the
  // parent pane in Initialize, then disposed of (the nib is read once per pane instance).
  NibWindow paneWindow;
  JobControlControls controls;
  bool clearOnNextKey = false;
  std::string preferenceDomain;

  // Synchronisation state.
  std::uint32_t ticketLockMask = 0;
  RememberedValues remembered;
  std::optional<std::string> unmaskedLoginName;
  bool loginNameMasked = false;
  std::string folderPassCode;
  bool folderPassCodeLocked = false;
  std::optional<pf::Array> folderList;  // dictionaries: "name", "password", "dir", "add"
  std::int32_t selectedFolderItem = kMainFolderItem;
  std::string selectedFolderName;
  bool hardDiskPresent = false;

  // The folder dialog's side.
  std::optional<std::string> deviceAddress;
  std::optional<std::string> mainFolderName;  // localised, once the dialog has been opened
  std::optional<pf::IconRef> folderLockIcon;  // looked up once, for folders with a pass code
  FilingFolderDialog folderDialog;            // disposed of when the context goes
  LifeToken life;                             // lets the running dialog see the pane go
  // Declared last so that it goes first: a running fetch ends before anything it reports to.
  std::unique_ptr<device::SoapContext> soap;  // the folder list fetch
};

namespace jobcontrol {

inline constexpr char kNibName[] = "JobControl";
inline constexpr char kPaneWindowName[] = "Window";

inline constexpr char kMissingNamesMessage[] = "Please enter 'User Name' and 'Job Name'.";

// The stop alert with the localised message; the alert's status.
OSStatus MyAlert(JobControlContext* context, const std::string& message);

}  // namespace jobcontrol
}  // namespace vantorel
