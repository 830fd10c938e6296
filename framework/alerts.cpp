#include "framework/alerts.h"

#include "platform/toolkit/dialogs.h"

namespace vantorel {

pf::OSStatus MyAlert(const pf::Bundle* bundle, const std::string& message) {
  const std::string text = bundle ? bundle->Localized(message) : message;
  pf::AlertStdCFStringAlertParamRec params;
  pf::OSStatus status = pf::GetStandardAlertDefaultParams(&params, pf::kStdCFStringAlertVersionOne);
  if (status != pf::noErr) return status;
  pf::DialogRef alert;
  status = pf::CreateStandardAlert(pf::kAlertStopAlert, text, nullptr, &params, &alert);
  if (status != pf::noErr) return status;
  pf::DialogItemIndex hit = 0;
  return pf::RunStandardAlert(alert, nullptr, &hit);
}

}  // namespace vantorel
