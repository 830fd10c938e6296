#pragma once
// The Billing Code pane: a main and a sub billing code, each behind a check box, written into
// the print settings in the forms the device decodes, and kept per printer while the hold
// button is on.
//
//   billing_code_pane.h/.cpp        the pane's record, its controls table and its lifecycle steps
//   billing_code_sync.h/.cpp        the print settings keys, read and written
//   billing_code_handlers.h/.cpp    the hold button and check box interlock
//   billing_code_key_filter.cpp     the code fields' 32-byte typing rule
//   billing_code_preferences.h/.cpp the remembered codes
//   billing_code_summary.cpp        the summary rows
//   billing_code_bundle.cpp         the bundle module (constants and ThisPane)
#include <cstdint>
#include <optional>
#include <string>

#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

inline constexpr pf::OSType kBillingCodeSignature = pf::FourCC("psbc");

// ControlIDs ('psbc', number). The four code controls sit inside the code group.
enum BillingCodeControlNumber : std::int32_t {
  kHoldButtonID = 50,
  kCodeGroupID = 100,
  kMainCheckBoxID = 200,
  kMainCodeID = 210,
  kSubCheckBoxID = 300,
  kSubCodeID = 310,
};

// A code holds at most 32 characters, and at most 32 bytes once encoded for the device.
inline constexpr std::size_t kCodeMaxLength = 32;

struct BillingCodeControls {
  pf::ControlRef holdButton = nullptr;    // 50, padlock bevel button
  pf::ControlRef codeGroup = nullptr;     // 100
  pf::ControlRef mainCheckBox = nullptr;  // 200
  pf::ControlRef mainCode = nullptr;      // 210
  pf::ControlRef subCheckBox = nullptr;   // 300
  pf::ControlRef subCode = nullptr;       // 310
  // Localised titles, for the summary.
  std::string groupTitle;
  std::string mainCheckBoxTitle;
  std::string subCheckBoxTitle;
};

// What the user's preferences held at Initialize.
struct RememberedCodes {
  std::optional<bool> mainCheckBox;
  std::optional<std::string> mainCode;
  std::optional<bool> subCheckBox;
  std::optional<std::string> subCode;
  // Bit 0: take the remembered values at the next reading of the settings (once).
  std::int32_t hold = 0;
};

// One per pane instance, made by Prologue and freed by Terminate.
struct BillingCodeContext : PaneBase {
  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  void ReadSettings(PaneSettings& settings);
  void WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Close();  // saves the remembered codes

  BillingCodeControls controls;
  std::string preferenceDomain;
  RememberedCodes remembered;
  std::int32_t ticketHold = 0;  // last value of "bc.holdButton" in the settings
  PaneEventHandlers handlers;   // removed when the context goes
};

namespace billing {

inline constexpr char kNibName[] = "BillingCode";
inline constexpr char kPaneWindowName[] = "Window";

}  // namespace billing
}  // namespace vantorel
