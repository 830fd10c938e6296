#pragma once
// The settings dialog ("Settings" in the nib "DocControl"), opened by the pane's check box and
// settings button: it shows the device's address, asks the device over SOAP which units are
// installed (command 'updt', request document "subunitList.xml", spool file "zyxwv"), shows the
// answer in the kit check box, which the user may also set by hand, and on OK records the kit
// state and a dotted-quad address in the preferences. OK and Cancel end a running detection
// without an alert; Cancel changes nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "device/soap_exchange.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel::doccontrol {

inline constexpr char kUnitListRequest[] = "subunitList";  // .xml in the bundle's resources
inline constexpr char kUnitListSpoolFile[] = "zyxwv";
inline constexpr char kDetectionFailedMessage[] = "The configuration settings could not be updated automatically.";
inline constexpr std::uint32_t kUpdateCommand = pf::FourCC("updt");
inline constexpr std::size_t kAddressMaxBytes = 256;  // what Update sends
inline constexpr std::size_t kKeptAddressMaxBytes = 255;  // what OK reads

// A prepared exchange whose reply and end go to the settings dialog of `context`. The context
// owns it; destroying it ends a running detection.
std::unique_ptr<device::SoapContext> PrepareSecurityKitExchange(DocControlContext& context);

// The dialog made from the nib with the pane's values, its handlers installed, not yet shown
// (CreateDocControlSettingsDialog shows and runs it); 0, or the failing step's status and no
// dialog.
pf::OSStatus MakeSettingsDialog(DocControlContext& context);

// The end of a detection, with its success. Only while the dialog is the front window: the
// update button comes back, the progress indicator goes, and a failure shows the alert
// "The configuration settings could not be updated automatically.".
void DetectionEnded(DocControlContext& context, bool success);

// The address field's handler: it takes digits, "." and the editing keys; no paste. The window's
// commands ('updt', 'ok  ', 'not!') are a table of the dialog's own.
pf::OSStatus addressEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace vantorel::doccontrol
