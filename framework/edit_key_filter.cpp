/*
 * Classifies toolkit events as raw keys or paste commands and decides which keys digit fields
 * take. FilterDigitFieldEvent combines these checks in a fixed order: paste first, then non-key
 * events, then the lock, then the per-key rule in DigitFieldAcceptsKey.
 */
#include "framework/edit_key_filter.h"

namespace vantorel {

bool IsRawKeyEvent(pf::EventRef event) {
  return event && pf::GetEventClass(event) == pf::kEventClassKeyboard &&
         (pf::GetEventKind(event) == pf::kEventRawKeyDown || pf::GetEventKind(event) == pf::kEventRawKeyRepeat);
}

std::optional<char> KeyEventCharCode(pf::EventRef event) {
  if (!IsRawKeyEvent(event)) return std::nullopt;
  char code = 0;
  // Reads the key's character code as a single byte; a failed read gives nullopt, which the
  // filters treat as a key to drop.
  if (pf::GetEventParameter(event, pf::kEventParamKeyMacCharCodes, pf::typeChar, nullptr, sizeof code, nullptr,
                            &code) != pf::noErr)
    return std::nullopt;
  return code;
}

bool IsPasteCommand(pf::EventRef event) {
  if (!event || pf::GetEventClass(event) != pf::kEventClassCommand ||
      pf::GetEventKind(event) != pf::kEventCommandProcess)
    return false;
  pf::HICommand command;
  if (pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeHICommand, nullptr, sizeof command, nullptr,
                            &command) != pf::noErr)
    return false;
  return command.commandID == pf::kHICommandPaste;
}

bool IsEditingKey(char char_code) {
  return char_code == kBackspaceKey || char_code == kLeftArrowKey || char_code == kRightArrowKey ||
         char_code == kForwardDeleteKey;
}

bool DigitFieldAcceptsKey(char char_code, std::size_t field_length, std::size_t max_length) {
  if (IsEditingKey(char_code)) return true;
  // field_length is the count before this key: with 4 of 4 characters a digit is refused while
  // backspace still passes.
  if (char_code >= '0' && char_code <= '9') return field_length < max_length;
  return false;
}

pf::OSStatus FilterDigitFieldEvent(pf::EventRef event, std::size_t field_length, std::size_t max_length,
                                   bool field_locked) {
  if (IsPasteCommand(event)) return pf::noErr;
  // Events other than raw keys, such as other commands, are let through untouched.
  if (!IsRawKeyEvent(event)) return pf::eventNotHandledErr;
  if (field_locked) return pf::noErr;
  const std::optional<char> code = KeyEventCharCode(event);
  if (!code) return pf::noErr;
  return DigitFieldAcceptsKey(*code, field_length, max_length) ? pf::eventNotHandledErr : pf::noErr;
}

}  // namespace vantorel
