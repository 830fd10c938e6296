#pragma once
// Standard alerts and the colour picker. The front end (front_end.h) shows them and answers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/toolkit/types.h"

namespace pf {

using AlertType = std::int16_t;
constexpr AlertType kAlertStopAlert = 0;
constexpr AlertType kAlertNoteAlert = 1;
constexpr AlertType kAlertCautionAlert = 2;
constexpr AlertType kAlertPlainAlert = 3;

using DialogItemIndex = std::int16_t;
constexpr DialogItemIndex kAlertStdAlertOKButton = 1;
constexpr DialogItemIndex kAlertStdAlertCancelButton = 2;
constexpr DialogItemIndex kAlertStdAlertOtherButton = 3;
constexpr DialogItemIndex kAlertStdAlertHelpButton = 4;

constexpr std::uint32_t kStdCFStringAlertVersionOne = 1;
// Button texts: nullopt means no such button; the default parameters have "OK" only.
struct AlertStdCFStringAlertParamRec {
  std::uint32_t version = kStdCFStringAlertVersionOne;
  bool movable = false;
  bool helpButton = false;
  std::optional<std::string> defaultText;
  std::optional<std::string> cancelText;
  std::optional<std::string> otherText;
  DialogItemIndex defaultButton = kAlertStdAlertOKButton;
  DialogItemIndex cancelButton = 0;
  std::int16_t position = 0;
  std::uint32_t flags = 0;
};
OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* params, std::uint32_t version);

// What a front end gets to show.
struct AlertSpec {
  AlertType type = kAlertStopAlert;
  std::string message;
  std::string explanation;
  std::optional<std::string> default_text;
  std::optional<std::string> cancel_text;
  std::optional<std::string> other_text;
};

struct AlertDialog {
  AlertSpec spec;
};
using DialogRef = std::unique_ptr<AlertDialog>;
using ModalFilterUPP = void*;  // not used: the front end runs the alert

// explanation may be nullptr; params nullptr means the default parameters.
OSStatus CreateStandardAlert(AlertType type, const std::string& message, const std::string* explanation,
                             const AlertStdCFStringAlertParamRec* params, DialogRef* out);
// Shows the alert through the front end, waits for the answer and disposes of the alert.
OSStatus RunStandardAlert(DialogRef& alert, ModalFilterUPP filter, DialogItemIndex* out_item_hit);

// The colour picker: true and *out set when the user confirmed a colour.
bool GetColor(Point where, const std::string& prompt, const RGBColor* in_color, RGBColor* out_color);

}  // namespace pf
