/*
 * Turns standard-alert and colour-picker requests into calls on the current front end, which shows
 * them and returns the user's answer. An alert is built from parameters into an AlertSpec, run
 * once and then disposed of.
 */
#include "platform/toolkit/dialogs.h"

#include "platform/toolkit/front_end.h"

namespace pf {

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* params, std::uint32_t version) {
  // Only version one is accepted; any other version, or a null record, gives paramErr and leaves
  // the record untouched.
  if (!params || version != kStdCFStringAlertVersionOne) return paramErr;
  *params = AlertStdCFStringAlertParamRec{};
  // The record is reset first, so the default has exactly one button, OK, and no cancel or other
  // button.
  params->defaultText = "OK";
  return noErr;
}

OSStatus CreateStandardAlert(AlertType type, const std::string& message, const std::string* explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* out) {
  if (!out) return paramErr;
  AlertStdCFStringAlertParamRec defaults;
  // A null params means the same defaults that GetStandardAlertDefaultParams fills in; the local
  // record lives until the function returns, which is long enough because the texts are copied.
  if (!params) {
    GetStandardAlertDefaultParams(&defaults, kStdCFStringAlertVersionOne);
    params = &defaults;
  }
  auto alert = std::make_unique<AlertDialog>();
  alert->spec.type = type;
  alert->spec.message = message;
  if (explanation) alert->spec.explanation = *explanation;
  alert->spec.default_text = params->defaultText;
  alert->spec.cancel_text = params->cancelText;
  alert->spec.other_text = params->otherText;
  *out = std::move(alert);
  return noErr;
}

OSStatus RunStandardAlert(DialogRef& alert, ModalFilterUPP, DialogItemIndex* out_item_hit) {
  if (!alert) return paramErr;
  const DialogItemIndex hit = CurrentFrontEnd().RunAlert(alert->spec);
  // The alert is disposed of on every successful run, so the caller's DialogRef is empty
  // afterwards.
  alert.reset();
  if (out_item_hit) *out_item_hit = hit;
  return noErr;
}

bool GetColor(Point, const std::string& prompt, const RGBColor* in_color, RGBColor* out_color) {
  // Without an initial colour the picker starts from a default-constructed RGBColor; an empty
  // result means the user cancelled, and *out_color is then left as it was.
  const auto chosen = CurrentFrontEnd().PickColor(prompt, in_color ? *in_color : RGBColor{});
  if (!chosen) return false;
  if (out_color) *out_color = *chosen;
  return true;
}

}  // namespace pf
