#pragma once
// The tandem settings dialog (window "Tandem" of the nib "TandemPrint"): this printer's address,
// which Update ('updt') asks over SOAP for its partner's address, and the partner's address,
// which OK keeps when it is a dotted quad. Cancel changes nothing. Both stop a running
// exchange without its completion.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/nib_window.h"
#include "panes/tandem/tandem_print_pane.h"

namespace vantorel {

inline constexpr pf::OSType kTandemDialogSignature = pf::FourCC("pst1");

// ControlIDs of the dialog ('pst1', number); 200 to 400 and 3 sit inside the group 100.
enum TandemDialogControlNumber : std::int32_t {
  kTandemOKButtonID = 1,
  kTandemCancelButtonID = 2,
  kUpdateButtonID = 3,
  kAddressGroupID = 100,
  kOwnAddressLabelID = 200,
  kOwnAddressID = 210,
  kPartnerAddressLabelID = 300,
  kPartnerAddressID = 310,
  kProgressID = 400,
};

struct TandemDialogControls {
  pf::ControlRef okButton = nullptr;      // 1
  pf::ControlRef cancelButton = nullptr;  // 2
  pf::ControlRef updateButton = nullptr;  // 3, command 'updt'
  pf::ControlRef group = nullptr;         // 100
  pf::ControlRef ownLabel = nullptr;      // 200
  pf::ControlRef ownAddress = nullptr;    // 210
  pf::ControlRef partnerLabel = nullptr;  // 300
  pf::ControlRef partnerAddress = nullptr;  // 310, digits and dots only
  pf::ControlRef progress = nullptr;      // 400
};

// The dialog edits the pane's partner address; Cancel brings it back.
class TandemSettingsDialog : public PaneDialog<std::optional<std::string>> {
 public:
  explicit TandemSettingsDialog(TandemPrintContext& pane) : pane_(pane) {}

  // 0 when the dialog exists; otherwise the failing step's status.
  pf::OSStatus Create();
  TandemPrintContext& pane() { return pane_; }

  TandemDialogControls controls;

 private:
  TandemPrintContext& pane_;
};

namespace tandem {

inline constexpr char kDialogWindowName[] = "Tandem";
inline constexpr std::uint32_t kUpdateCommand = pf::FourCC("updt");
inline constexpr std::size_t kOwnAddressMaxBytes = 256;
inline constexpr std::size_t kPartnerAddressMaxLength = 255;
inline constexpr char kPartnerFetchFailedMessage[] = "Could not retrieve Slave Machine's IP Address.";

// The end of a partner address exchange, with its success. Only while the dialog is the front
// window: Update comes back, the indicator goes, and the partner field shows the address read or
// the alert is shown. The partner address itself changes only on OK.
void PartnerFetchEnded(TandemPrintContext& context, bool success);

// The partner field's handler: it takes digits, "." and the editing keys, and no paste. The
// window's commands ('updt', 'ok  ', 'not!') are a table of the dialog's own.
pf::OSStatus tSettingsSlaveEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace tandem
}  // namespace vantorel
