/*
 * Shows a localised stop alert and blocks until the user dismisses it, passing any toolkit failure
 * back as the status.
 */
#include "framework/alerts.h"

#include "framework/localized.h"
#include "platform/toolkit/dialogs.h"

namespace vantorel {

pf::OSStatus MyAlert(const pf::Bundle* bundle, const std::string& message) { return MyAlert(bundle, message, {}); }

pf::OSStatus MyAlert(const pf::Bundle* bundle, const std::string& message, const std::string& explanation) {
  const std::string text = Localized(bundle, message);
  pf::AlertStdCFStringAlertParamRec params;
  pf::OSStatus status = pf::GetStandardAlertDefaultParams(&params, pf::kStdCFStringAlertVersionOne);
  if (status != pf::noErr) return status;
  pf::DialogRef alert;
  // An empty explanation is passed as null, so the alert then has no informative text.
  status = pf::CreateStandardAlert(pf::kAlertStopAlert, text, explanation.empty() ? nullptr : &explanation, &params,
                                   &alert);
  if (status != pf::noErr) return status;
  pf::DialogItemIndex hit = 0;
  // The index of the pressed item lands in hit and is not used.
  return pf::RunStandardAlert(alert, nullptr, &hit);
}

}  // namespace vantorel
