#pragma once
// The Secure Print pane ("IP Printing Settings"): secure IP printing on or off and its port,
// possible and defaulted from the printer's device URI, kept per printer behind a lock button,
// and a check of the device's certificate by certverify when the pane is left.
//
//   secure_print_pane.h/.cpp           the pane's record, its controls table, Initialize, Close
//   secure_print_device_uri.h/.cpp     what the device URI allows: default port, secure printing
//   secure_print_sync.h/.cpp           the print settings keys, read and written
//   secure_print_handlers.h/.cpp       check box (631 <-> 443), port key filter, lock button
//   secure_print_preferences.h/.cpp    the remembered check box, port and lock
//   certificate_check.h/.cpp           running certverify and waiting for its decision
//   secure_print_summary.cpp           the summary rows
//   secure_print_bundle.cpp            the bundle module (constants and ThisPane)
#include <cstdint>
#include <optional>
#include <string>

#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "panes/secureprint/secure_print_device_uri.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

inline constexpr pf::OSType kSecurePrintSignature = pf::FourCC("pssp");

// ControlIDs ('pssp', number). 110 and 100 sit inside the group 111.
enum SecurePrintControlNumber : std::int32_t {
  kSecureGroupID = 111,
  kSecureStaticTitleID = 110,
  kSecureCheckBoxID = 100,
  kPortLabelID = 120,
  kPortFieldID = 121,
  kPortLockID = 125,
  kSecureHiddenButtonID = 105,
};

struct SecurePrintControls {
  pf::ControlRef group = nullptr;         // 111
  pf::ControlRef staticTitle = nullptr;   // 110
  pf::ControlRef checkBox = nullptr;      // 100
  pf::ControlRef portLabel = nullptr;     // 120
  pf::ControlRef portField = nullptr;     // 121, at most five digits
  pf::ControlRef lockButton = nullptr;    // 125, padlock bevel button
  pf::ControlRef hiddenButton = nullptr;  // 105, hidden
  // Localised titles, for the summary.
  std::string checkBoxTitle;
};

// What the user's preferences held at Initialize.
struct RememberedSecurePrint {
  std::optional<bool> securePrint;
  std::optional<std::string> port;
  // Bits 4 to 7: take the remembered values at the next reading of the settings (once).
  std::int32_t hold = 0;
};

// One per pane instance, made by Prologue and freed by Terminate.
struct SecurePrintContext : PaneBase {
  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  void ReadSettings(PaneSettings& settings);
  void WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Close();  // the certificate check, then the remembered values

  std::string deviceURI;  // as the printer gives it; empty without one
  DeviceURIClass uriClass;
  SecurePrintControls controls;
  std::string preferenceDomain;
  RememberedSecurePrint remembered;
  std::int32_t ticketHold = 0;  // last value of "holdButton2" in the settings
  PaneEventHandlers handlers;   // removed when the context goes
};

namespace secureprint {

inline constexpr char kNibName[] = "SecurePrint";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr char kStaticTitleKey[] = "Secure Print Static title";

inline constexpr std::size_t kPortMaxDigits = 5;
// Bits 4 to 7 of a hold value: the lock was on.
inline constexpr std::int32_t kHoldBits = 0xF0;

}  // namespace secureprint
}  // namespace vantorel
