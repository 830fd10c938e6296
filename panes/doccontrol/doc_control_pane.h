#pragma once
// The Document Control pane: document control printing on or off for a job, and the colour the
// device prints it in, as the PPD options "ARDocControl" and "ARDocColor". It can be turned on
// only once the device's Data Security Kit is recorded as installed, which the settings dialog
// asks the device over SOAP and remembers per printer address. A hold button keeps the choices
// for the next jobs on the printer.
//
//   doc_control_pane.h/.cpp            the record, its controls table, Initialize, Close
//   doc_control_address.cpp            the device's address from its device URI
//   doc_control_sync.cpp               reading and writing the print settings
//   doc_control_handlers.cpp           enabled states and the pane's handlers
//   doc_control_preferences.h/.cpp     the remembered values and the kit state
//   doc_control_summary.cpp            the summary rows
//   doc_control_settings_dialog.h/.cpp the settings dialog and its detection
//   security_kit_reply.h/.cpp          the reader of the device's unit list
//   doc_control_bundle.cpp             the bundle module (constants, ThisPane, the option names)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/nib_window.h"
#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "framework/ppd_access.h"
#include "framework/settings_dialog_holder.h"
#include "platform/toolkit/toolkit.h"

namespace device {
class SoapContext;
}

namespace vantorel {

inline constexpr pf::OSType kDocControlSignature = pf::FourCC("psdc");
inline constexpr pf::OSType kDocControlSettingsSignature = pf::FourCC("psd1");

// ControlIDs ('psdc', number). 310 and 320 sit inside the user pane 300.
enum DocControlControlNumber : std::int32_t {
  kHeadingID = 100,
  kControlCheckBoxID = 200,
  kSettingsButtonID = 210,
  kColorGroupID = 300,
  kColorLabelID = 310,
  kColorPopupID = 320,
  kHoldButtonID = 400,
};

// ControlIDs of the settings dialog ('psd1', number).
enum DocControlSettingsNumber : std::int32_t {
  kSettingsOKButtonID = 1,
  kSettingsCancelButtonID = 2,
  kUpdateButtonID = 3,
  kSettingsTitleID = 100,
  kSettingsTextID = 200,
  kAddressFieldID = 300,
  kKitCheckBoxID = 400,
  kDetectProgressID = 500,
};

struct DocControlControls {
  pf::ControlRef heading = nullptr;         // 100
  pf::ControlRef holdButton = nullptr;      // 400, padlock bevel button
  pf::ControlRef controlCheckBox = nullptr; // 200
  pf::ControlRef settingsButton = nullptr;  // 210
  pf::ControlRef colorGroup = nullptr;      // 300
  pf::ControlRef colorLabel = nullptr;      // 310 inside 300
  pf::ControlRef colorPopup = nullptr;      // 320 inside 300
  // Localised nib titles; the check box's labels the summary.
  std::string controlCheckBoxTitle;
  std::string settingsButtonTitle;
};

// The settings dialog's controls, while it exists.
struct DocControlSettingsControls {
  pf::ControlRef okButton = nullptr;      // 1
  pf::ControlRef cancelButton = nullptr;  // 2
  pf::ControlRef updateButton = nullptr;  // 3
  pf::ControlRef title = nullptr;         // 100
  pf::ControlRef text = nullptr;          // 200
  pf::ControlRef address = nullptr;       // 300
  pf::ControlRef kitCheckBox = nullptr;   // 400
  pf::ControlRef progress = nullptr;      // 500
};

// What the settings dialog changes: only its OK does.
struct SecurityKitState {
  bool installed = false;                   // the Data Security Kit is recorded as installed
  std::optional<std::string> knownAddress;  // the device's IPv4 address, dotted
};

// Values remembered at the last close; they apply while `hold` is non-zero.
struct RememberedDocControl {
  std::int32_t hold = 0;
  bool onOff = false;
  std::int16_t color = 0;  // 0-based colour choice
};

struct DocControlContext;

// The settings dialog; Cancel brings back the kit state it started from.
class DocControlSettingsDialog : public PaneDialog<SecurityKitState> {
 public:
  explicit DocControlSettingsDialog(DocControlContext& pane) : pane_(pane) {}

  // Made from the nib with the pane's values and its handlers installed, not yet shown; 0 or the
  // failing step's status.
  pf::OSStatus Create();
  DocControlContext& pane() { return pane_; }

  DocControlSettingsControls controls;  // while the dialog exists

 private:
  DocControlContext& pane_;
};

// One per pane instance, made by Prologue and freed by Terminate. The settings dialog, the
// pane's life and the kit detection come from SettingsDialogHolder; the control handlers act
// only while the pane is shown (paneOpen).
struct DocControlContext : PaneBase, SettingsDialogHolder<DocControlSettingsDialog, device::SoapContext> {
  DocControlContext();
  ~DocControlContext();

  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  void ReadSettings(PaneSettings& settings);
  void WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Close();  // saves the remembered values

  std::string preferenceDomain;
  pf::WindowRef window = nullptr;       // the print dialog window
  pf::ControlRef parentPane = nullptr;  // the user pane the controls live in
  PaneOptionState control;  // "ARDocControl": off first, then on
  PaneOptionState color;    // "ARDocColor"
  DocControlControls controls;
  RememberedDocControl remembered;
  std::int32_t ticketHold = 0;  // last value of "DocControlHoldButton" in the settings
  SecurityKitState kit;
  PaneEventHandlers handlers;  // removed when the context goes
};

namespace doccontrol {

inline constexpr char kNibName[] = "DocControl";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr char kSettingsWindowName[] = "Settings";

inline constexpr char kControlOption[] = "ARDocControl";
inline constexpr char kColorOption[] = "ARDocColor";
inline constexpr char kHoldButtonKey[] = "DocControlHoldButton";  // after "vantorel.print.PrintSettings."

// The device's IPv4 address for a device URI: for the schemes lpd, ipp and socket (any case),
// the first IPv4 address of its host; none for any other scheme, a host that does not resolve
// or a URI that cannot be split.
std::optional<std::string> KnownAddressFromDeviceURI(const std::optional<std::string>& uri);

// ---- enabled states and handlers (doc_control_handlers.cpp) ----
// Hold on: check box, settings button and colour group dimmed. Hold off: check box and button
// active; the colour group active with the check box on, else back to item 1 and dimmed.
void RefreshEnabledStates(DocControlContext& context);
pf::OSStatus holdButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus controlCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus settingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);

// ---- the settings dialog (doc_control_settings_dialog.cpp) ----
// Builds, shows and runs the dialog until OK or Cancel, then lets it go; 0 or the status of the
// first step that failed (no dialog is shown then).
pf::OSStatus CreateDocControlSettingsDialog(DocControlContext& context);

}  // namespace doccontrol
}  // namespace vantorel
