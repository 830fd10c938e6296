// Reading the print settings into the controls and writing them back. The remembered values
// are taken instead of the settings once after Initialize, when the hold button was on at the
// last close.
#include "panes/billing/billing_code_sync.h"

#include <ctime>
#include <optional>

#include "device/credential_forms.h"
#include "device/hex.h"
#include "device/spool_time.h"
#include "device/zero_ended.h"
#include "framework/controls.h"
#include "framework/settings.h"
#include "framework/text_forms.h"
#include "panes/billing/billing_code_handlers.h"

namespace vantorel {
namespace billing {
namespace {

constexpr std::size_t kMaxHexDigitsRead = 255;

// A code read back from its plain hex form into text; empty when the key is missing, its
// value is not ASCII, or the bytes are not text in the system encoding.
std::string CodeSetting(const SettingsReader& settings, const char* name) {
  const std::string* value = settings.Find(name);
  if (!value || !IsAsciiText(*value)) return {};
  const std::string_view digits = std::string_view(*value).substr(0, kMaxHexDigitsRead);
  const std::string bytes = device::myatoi(digits, digits.size());
  return SystemText(device::UpToZero(bytes));
}

// Writes the check box and both forms of its code; an empty code removes the code keys.
void WriteCode(SettingsWriter& settings, const std::string& spool_time, pf::ControlRef check_box,
               pf::ControlRef field, const char* check_box_key, const char* code_key,
               const char* spool_keyed_key) {
  settings.SetFlag(check_box_key, IsOn(check_box));
  const std::string bytes = CodeBytes(FieldText(field));
  settings.Set(code_key, device::PlainHexForm(bytes));
  settings.Set(spool_keyed_key, device::SpoolKeyedBase64FormOrNone(bytes, spool_time));
}

}  // namespace

std::string CodeBytes(const std::string& text) {
  return std::string(device::UpToZero(SystemBytes(text, kCodeMaxLength)));
}

}  // namespace billing

void BillingCodeContext::ReadSettings(PaneSettings& ticket) {
  using namespace billing;
  const SettingsReader settings(ticket.ppd);
  const BillingCodeControls& c = controls;
  if (const auto hold = settings.Number(kHoldButtonKey)) ticketHold = static_cast<std::int32_t>(*hold);
  const bool take_remembered = (remembered.hold & 1) != 0;
  const bool hold_on = take_remembered || (ticketHold & 1) != 0;

  const bool main_on = take_remembered && remembered.mainCheckBox ? *remembered.mainCheckBox
                                                                  : settings.Flag(kMainCheckBoxKey).value_or(false);
  pf::SetControlValue(c.mainCheckBox, main_on ? 1 : 0);
  if (!take_remembered)
    SetFieldText(c.mainCode, CodeSetting(settings, kMainCodeKey));
  else if (remembered.mainCode)
    SetFieldText(c.mainCode, *remembered.mainCode);

  const bool sub_on = take_remembered && remembered.subCheckBox ? *remembered.subCheckBox
                                                                : settings.Flag(kSubCheckBoxKey).value_or(false);
  pf::SetControlValue(c.subCheckBox, sub_on ? 1 : 0);
  SetFieldText(c.subCode, take_remembered && remembered.subCode ? *remembered.subCode
                                                               : CodeSetting(settings, kSubCodeKey));

  // The handlers bring fields, check boxes, enabled states and the padlock in line with the
  // values: an unchecked main code empties both codes, an unchecked sub code its own.
  SetValueRunningHandlers(c.holdButton, hold_on);
  SetValueRunningHandlers(c.mainCheckBox, main_on);
  SetValueRunningHandlers(c.subCheckBox, IsOn(c.subCheckBox));
  remembered.hold &= ~1;
}

void BillingCodeContext::WriteSettings(PaneSettings& ticket) {
  using namespace billing;
  const BillingCodeControls& c = controls;
  const std::string spool_time = device::ReuseOrMakeSpoolTime(ticket.ppd, std::time(nullptr));
  SettingsWriter settings(ticket.ppd);
  WriteCode(settings, spool_time, c.mainCheckBox, c.mainCode, kMainCheckBoxKey, kMainCodeKey, kMainCodeSpoolKeyedKey);
  WriteCode(settings, spool_time, c.subCheckBox, c.subCode, kSubCheckBoxKey, kSubCodeKey, kSubCodeSpoolKeyedKey);
  settings.SetFlag(kHoldButtonKey, IsOn(c.holdButton));
}

}  // namespace vantorel
