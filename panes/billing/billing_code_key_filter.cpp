// What the code fields accept. The device takes a code of at most 32 bytes; the length is
// measured in Mac Japanese, where a Japanese character takes two bytes.
#include <optional>
#include <string>

#include "framework/controls.h"
#include "panes/billing/billing_code_handlers.h"
#include "platform/core/text_encoding.h"

namespace vantorel::billing {
namespace {

constexpr char kEnterKey = 3;
constexpr char kReturnKey = 13;
constexpr char kSpaceKey = 32;

// The field's text in Mac Japanese, in bytes; nullopt when it cannot be read or converted.
std::optional<std::size_t> EncodedLength(pf::ControlRef field) {
  std::string text;
  if (CopyEditTextCFString(field, &text) != pf::noErr) return std::nullopt;
  const std::optional<std::string> bytes = pf::EncodeText(text, pf::TextEncoding::MacJapanese);
  if (!bytes) return std::nullopt;
  return bytes->size();
}

// Drops (noErr) or passes (eventNotHandledErr) a key or command event on a code field.
pf::OSStatus FilterCodeFieldEvent(pf::EventRef event, pf::ControlRef check_box, pf::ControlRef field) {
  if (!IsOn(check_box)) return pf::noErr;
  if (IsPasteCommand(event)) return pf::noErr;
  const std::optional<char> code = KeyEventCharCode(event);
  if (!code) return pf::eventNotHandledErr;
  const std::optional<std::size_t> length = EncodedLength(field);
  if (!length) return pf::eventNotHandledErr;
  return CodeFieldAcceptsKey(*code, *length) ? pf::eventNotHandledErr : pf::noErr;
}

}  // namespace

bool CodeFieldAcceptsKey(char char_code, std::size_t encoded_length) {
  if (IsEditingKey(char_code)) return true;
  if (char_code == kEnterKey || char_code == kReturnKey || char_code == kSpaceKey)
    return encoded_length <= kCodeMaxLength;
  return encoded_length < kCodeMaxLength;
}

pf::OSStatus mainCodeEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<BillingCodeContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  return FilterCodeFieldEvent(event, context->controls.mainCheckBox, context->controls.mainCode);
}

pf::OSStatus subCodeEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<BillingCodeContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  return FilterCodeFieldEvent(event, context->controls.subCheckBox, context->controls.subCode);
}

}  // namespace vantorel::billing
