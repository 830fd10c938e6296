#pragma once
// The Billing Code pane's record: one per pane instance, made by Prologue and freed by
// Terminate. It holds the pane's controls, the last hold state read from the print settings
// and the codes remembered in the user's preferences.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/pane_event_handlers.h"
#include "platform/bundle/bundle.h"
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
  pf::ControlRef holdButton = nullptr;   // 50, padlock bevel button
  pf::ControlRef codeGroup = nullptr;    // 100
  pf::ControlRef mainCheckBox = nullptr;  // 200
  pf::ControlRef mainCode = nullptr;      // 210
  pf::ControlRef subCheckBox = nullptr;   // 300
  pf::ControlRef subCode = nullptr;       // 310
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

struct BillingCodeContext {
  const pf::Bundle* bundle = nullptr;
  std::string title;
  std::string modelName;
  BillingCodeControls controls;
  std::string groupTitle;
  std::string mainCheckBoxTitle;
  std::string subCheckBoxTitle;
  std::string preferenceDomain;
  RememberedCodes remembered;
  std::int32_t ticketHold = 0;  // last value of "bc.holdButton" in the settings
  PaneEventHandlers handlers;   // removed when the context goes
};

}  // namespace vantorel
