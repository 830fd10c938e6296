// The Secure Print pane's controls and its lifecycle steps.
#include "panes/secureprint/secure_print_pane.h"

#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/current_printer.h"
#include "framework/nib_window.h"
#include "framework/ppd_access.h"
#include "framework/preferences.h"
#include "panes/secureprint/certificate_check.h"
#include "panes/secureprint/secure_print_handlers.h"
#include "panes/secureprint/secure_print_preferences.h"

namespace vantorel {
namespace {

using C = SecurePrintControls;
using secureprint::securePrintCheckBoxEventHandler, secureprint::ippPortNumberEditTextEventHandler,
    secureprint::ippPortNumberButtonEventHandler;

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

OSStatus SecurePrintContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  preferenceDomain = MakePreferenceDomain(&session);
  const std::optional<std::string> model = PPDModelName(pf::GetPPDRefFromSession(&session));
  if (!model) return secureprint::kNoPPDRecord;
  modelName = *model;

  {
    NibWindow window;
    SetupSteps steps;
    steps([&] { return window.Create(bundle, secureprint::kNibName, secureprint::kPaneWindowName); });
    steps([&] { return kPaneControls.Embed(controls, window.get(), parent); });
    steps([&] { return kPaneControls.InstallHandlers(controls, handlers, this); });
    if (!steps.ok()) return steps.status();
  }

  const std::optional<std::string> uri = CurrentDeviceURI(&session);
  deviceURI = uri.value_or(std::string{});
  uriClass = secureprint::ClassifyDeviceURI(uri);
  if (!uriClass.portEditable) {
    SetFieldText(controls.portField, std::string{});
    EnableControl(controls.portLabel, false);
    EnableControl(controls.portField, false);
    EnableControl(controls.lockButton, false);
  }
  if (!uriClass.securePossible) EnableControl(controls.checkBox, false);
  pf::HideControl(controls.hiddenButton);

  SetStaticText(controls.staticTitle, bundle, secureprint::kStaticTitleKey);
  kPaneControls.LocaliseTitles(controls, bundle);
  secureprint::CheckPreference(*this);
  secureprint::LoadRememberedValues(*this);
  return kNoErr;
}

OSStatus SecurePrintContext::Close() {
  OSStatus status = kNoErr;
  if (IsOn(controls.checkBox) &&
      !secureprint::CertificateCheck::FromConfiguration().Trusts(deviceURI, FieldText(controls.portField))) {
    // The check box handler runs, so the port goes back from 443 to 631 as when the user clicks.
    pf::SetControlValue(controls.checkBox, 0);
    status = secureprint::kCloseRefused;
  }
  secureprint::SaveRememberedValues(*this);
  return status;
}

}  // namespace vantorel
