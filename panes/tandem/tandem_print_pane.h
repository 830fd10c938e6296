#pragma once
// The Tandem Print pane: tandem printing on or off, and the partner machine that shares the job,
// written into the print settings as the partner's device URI (through the same protocol as this
// printer, lpd or socket) and the identifier of this printer's queue. The partner's address is
// typed in the settings dialog or asked from this printer over SOAP.
//
//   tandem_print_pane.h/.cpp          the pane's record, its controls table, Initialize
//   tandem_print_sync.h/.cpp          this printer's address and protocol, the partner device URI,
//                                     the print settings keys read and written
//   tandem_print_handlers.cpp         the check box and the settings button
//   tandem_settings_dialog.h/.cpp     the settings dialog: addresses, Update, OK's address check
//   partner_address_exchange.h/.cpp   the SOAP exchange and the reader of the partner's address
//   tandem_print_summary.cpp          the summary row
//   tandem_print_bundle.cpp           the bundle module of each family (constants and ThisPane)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "framework/settings_dialog_holder.h"
#include "platform/toolkit/toolkit.h"

namespace device {
class SoapContext;
}

namespace vantorel {

inline constexpr pf::OSType kTandemPrintSignature = pf::FourCC("pstp");

// ControlIDs of the pane window ('pstp', number).
enum TandemPrintControlNumber : std::int32_t {
  kCautionTextID = 100,
  kTandemCheckBoxID = 200,
  kSettingsButtonID = 210,
};

struct TandemPrintControls {
  pf::ControlRef cautionText = nullptr;     // 100
  pf::ControlRef checkBox = nullptr;        // 200
  pf::ControlRef settingsButton = nullptr;  // 210
  std::string checkBoxTitle;                // localised, for the summary
};

// The protocol of this printer's device URI, which its partner is reached through as well.
enum class TandemProtocol : std::int16_t {
  kNone = 0,
  kLpd = 1,
  kSocket = 3,
};

class TandemSettingsDialog;

// One per pane instance, made by Prologue and freed by Terminate. The settings dialog, the
// pane's life and the partner address exchange come from SettingsDialogHolder; the handlers
// act only while the pane is shown (paneOpen).
struct TandemPrintContext : PaneBase, SettingsDialogHolder<TandemSettingsDialog, device::SoapContext> {
  TandemPrintContext();
  ~TandemPrintContext();

  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  OSStatus ReadSettings(PaneSettings& settings);
  OSStatus WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);

  TandemPrintControls controls;
  TandemProtocol protocol = TandemProtocol::kNone;
  std::optional<std::string> ownAddress;      // this printer's IPv4 address, dotted
  std::optional<std::string> partnerAddress;  // the partner's address
  std::optional<std::string> readAddress;     // the address in the last accepted SOAP reply
  PaneEventHandlers handlers;                 // removed when the context goes
};

namespace tandem {

inline constexpr char kNibName[] = "TandemPrint";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr char kCautionTextKey[] = "Tandem Print Caution Text";

// Builds, shows and runs the settings dialog until OK or Cancel, then lets it go; 0 or the
// failure of making it. The pane may be terminated while it runs.
pf::OSStatus CreateTandemSettingsDialog(TandemPrintContext& context);

// The pane's click handlers, with the context as user data; both let the click go on.
pf::OSStatus TandemPrintCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus TandemSettingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);

}  // namespace tandem
}  // namespace vantorel
