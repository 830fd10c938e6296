// The Secure Print pane's controls and its lifecycle steps.
#include "panes/secureprint/secure_print_pane.h"

#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/current_printer.h"
#include "framework/nib_window.h"
#include "framework/pane_opening.h"
#include "framework/preferences.h"
#include "panes/secureprint/certificate_check.h"
#include "panes/secureprint/secure_print_handlers.h"
#include "panes/secureprint/secure_print_preferences.h"

namespace vantorel {
namespace {

using C = SecurePrintControls;
using secureprint::securePrintCheckBoxEventHandler, secureprint::ippPortNumberEditTextEventHandler,
    secureprint::ippPortNumberButtonEventHandler;

// Maps each control number to its member, its group, and the handler and events it gets; the check
// box keeps its title in checkBoxTitle.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kSecureGroupID, .member = &C::group},
    {.number = kSecureStaticTitleID, .member = &C::staticTitle, .group = kSecureGroupID},
    {.number = kSecureCheckBoxID, .member = &C::checkBox, .group = kSecureGroupID,
     .handler = securePrintCheckBoxEventHandler, .events = kOnValueChanged, .title = TitleFrom::kKeptTitle,
     .kept = &C::checkBoxTitle},
    {.number = kPortLabelID, .member = &C::portLabel, .title = TitleFrom::kLabel},
    {.number = kPortFieldID, .member = &C::portField, .handler = ippPortNumberEditTextEventHandler,
     .events = kOnKeys},
    {.number = kPortLockID, .member = &C::lockButton, .handler = ippPortNumberButtonEventHandler,
     .events = kOnValueChanged},
    {.number = kSecureHiddenButtonID, .member = &C::hiddenButton},
};
constexpr ControlTable<C> kPaneControls{kSecurePrintSignature, kPaneEntries};

}  // namespace

// The order matters: the printer and window must be open before the URI is read, and controls are
// disabled before the preferences are loaded.
OSStatus SecurePrintContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  preferenceDomain = MakePreferenceDomain(&session);
  if (const OSStatus status = OpenPaneForPrinter(*this, session); status != kNoErr) return status;
  const OSStatus status = OpenPaneWindow(bundle, secureprint::kNibName, secureprint::kPaneWindowName, kPaneControls,
                                         controls, parent, handlers, this);
  if (status != kNoErr) return status;

  // With no URI, deviceURI is empty and the class keeps its defaults, so the port row and the
  // check box are both disabled.
  const std::optional<std::string> uri = CurrentDeviceURI(&session);
  deviceURI = uri.value_or(std::string{});
  uriClass = secureprint::ClassifyDeviceURI(uri);
  // A port that cannot be edited is cleared, so no port text remains shown for such a URI.
  if (!uriClass.portEditable) {
    SetFieldText(controls.portField, std::string{});
    EnableControl(controls.portLabel, false);
    EnableControl(controls.portField, false);
    EnableControl(controls.lockButton, false);
  }
  if (!uriClass.securePossible) EnableControl(controls.checkBox, false);
  pf::HideControl(controls.hiddenButton);

  SetStaticText(controls.staticTitle, bundle, secureprint::kStaticTitleKey);
  // The preference is checked before the remembered values are loaded; keep this order.
  secureprint::CheckPreference(*this);
  secureprint::LoadRememberedValues(*this);
  return kNoErr;
}

OSStatus SecurePrintContext::Close() {
  OSStatus status = kNoErr;
  // The certificate check runs only with the box on, blocking this thread until the child ends or
  // its time limit passes.
  if (IsOn(controls.checkBox) &&
      !secureprint::CertificateCheck::FromConfiguration().Trusts(deviceURI, FieldText(controls.portField))) {
    // The check box handler runs, so the port goes back from 443 to 631 as when the user clicks.
    pf::SetControlValue(controls.checkBox, 0);
    // The values are still saved below, so an untrusted device is remembered with the box off.
    status = kDeviceNotTrusted;
  }
  secureprint::SaveRememberedValues(*this);
  return status;
}

}  // namespace vantorel
