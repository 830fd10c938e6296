#include "panes/billing/billing_code_sync.h"

#include <cstdlib>
#include <optional>

#include "device/credential_forms.h"
#include "device/hex.h"
#include "device/spool_time.h"
#include "device/zero_ended.h"
#include "framework/dict_ascii_value.h"
#include "framework/field_text.h"
#include "framework/text_byte_forms.h"
#include "panes/billing/billing_code_handlers.h"

namespace vantorel::billing {
namespace {

constexpr std::size_t kMaxHexDigitsRead = 255;

const std::string* SettingsValue(const pf::PPDDictionary& ppd, const char* key) {
  const auto found = ppd.find(key);
  return found == ppd.end() ? nullptr : &found->second;
}

// A check box is on when its key holds text beginning with "1".
bool CheckBoxSetting(const pf::PPDDictionary& ppd, const char* key) {
  const std::string* value = SettingsValue(ppd, key);
  return value && !value->empty() && value->front() == '1';
}

// A code read back from its plain hex form into text; empty when the key is missing, its
// value is not ASCII, or the bytes are not text in the system encoding.
std::string CodeSetting(const pf::PPDDictionary& ppd, const char* key) {
  const std::string* value = SettingsValue(ppd, key);
  if (!value || !IsAsciiText(*value)) return {};
  const std::string_view digits = std::string_view(*value).substr(0, kMaxHexDigitsRead);
  const std::string bytes = device::myatoi(digits, digits.size());
  return SystemText(device::UpToZero(bytes));
}

// Writes the check box and both forms of its code; an empty code removes the code keys.
void WriteCode(pf::PPDDictionary& ppd, const std::string& spool_time, pf::ControlRef check_box,
               pf::ControlRef field, const char* check_box_key, const char* code_key,
               const char* spool_keyed_key) {
  MyCFDictSetAsciiCStrValue(&ppd, check_box_key, IsOn(check_box) ? "1" : "0");
  const std::string bytes = CodeBytes(FieldText(field));
  const std::string hex = device::PlainHexForm(bytes);
  MyCFDictSetAsciiCStrValue(&ppd, code_key, hex.c_str());
  const std::optional<std::string> spool_keyed =
      bytes.empty() ? std::nullopt : device::SpoolKeyedBase64Form(bytes, spool_time);
  MyCFDictSetAsciiCStrValue(&ppd, spool_keyed_key, spool_keyed ? spool_keyed->c_str() : nullptr);
}

}  // namespace

std::string CodeBytes(const std::string& text) {
  return std::string(device::UpToZero(SystemBytes(text, kCodeMaxLength)));
}

void ReadSettings(BillingCodeContext& context, const pf::PPDDictionary& ppd) {
  const BillingCodeControls& c = context.controls;
  RememberedCodes& remembered = context.remembered;
  if (const std::string* hold = SettingsValue(ppd, kHoldButtonKey))
    context.ticketHold = static_cast<std::int32_t>(std::strtol(hold->c_str(), nullptr, 10));
  const bool take_remembered = (remembered.hold & 1) != 0;
  const bool hold_on = take_remembered || (context.ticketHold & 1) != 0;

  const bool main_on = take_remembered && remembered.mainCheckBox ? *remembered.mainCheckBox
                                                                  : CheckBoxSetting(ppd, kMainCheckBoxKey);
  pf::SetControlValue(c.mainCheckBox, main_on ? 1 : 0);
  if (!take_remembered)
    SetFieldText(c.mainCode, CodeSetting(ppd, kMainCodeKey));
  else if (remembered.mainCode)
    SetFieldText(c.mainCode, *remembered.mainCode);

  const bool sub_on = take_remembered && remembered.subCheckBox ? *remembered.subCheckBox
                                                                : CheckBoxSetting(ppd, kSubCheckBoxKey);
  pf::SetControlValue(c.subCheckBox, sub_on ? 1 : 0);
  SetFieldText(c.subCode, take_remembered && remembered.subCode ? *remembered.subCode
                                                               : CodeSetting(ppd, kSubCodeKey));

  // The handlers bring fields, check boxes, enabled states and the padlock in line with the
  // values: an unchecked main code empties both codes, an unchecked sub code its own.
  SetValueWithHandling(c.holdButton, hold_on);
  SetValueWithHandling(c.mainCheckBox, main_on);
  SetValueWithHandling(c.subCheckBox, IsOn(c.subCheckBox));
  remembered.hold &= ~1;
}

void WriteSettings(const BillingCodeContext& context, pf::PPDDictionary& ppd, std::time_t now) {
  const BillingCodeControls& c = context.controls;
  const std::string spool_time = device::ReuseOrMakeSpoolTime(ppd, now);
  WriteCode(ppd, spool_time, c.mainCheckBox, c.mainCode, kMainCheckBoxKey, kMainCodeKey, kMainCodeSpoolKeyedKey);
  WriteCode(ppd, spool_time, c.subCheckBox, c.subCode, kSubCheckBoxKey, kSubCodeKey, kSubCodeSpoolKeyedKey);
  MyCFDictSetAsciiCStrValue(&ppd, kHoldButtonKey, IsOn(c.holdButton) ? "1" : "0");
}

}  // namespace vantorel::billing
