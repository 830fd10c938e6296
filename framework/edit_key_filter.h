#pragma once
// What the panes' edit fields accept: reading a key or command event, and the rules that
// digit-only fields (PINs, user numbers, pass codes) share.
#include <cstddef>
#include <optional>

#include "platform/toolkit/events.h"

namespace vantorel {

inline constexpr char kBackspaceKey = 8;
inline constexpr char kLeftArrowKey = 28;
inline constexpr char kRightArrowKey = 29;
inline constexpr char kForwardDeleteKey = 127;

// A raw key down or key repeat event.
bool IsRawKeyEvent(pf::EventRef event);
// The character code of a raw key event; nullopt for any other event or without one.
std::optional<char> KeyEventCharCode(pf::EventRef event);
// A command-process event whose command is paste ('past').
bool IsPasteCommand(pf::EventRef event);

// Backspace, the left and right arrows and forward delete: editing keys that never add text.
bool IsEditingKey(char char_code);

// The digit field rule: editing keys pass; a digit passes while the field holds fewer than
// `max_length` characters; every other character (tab and return too) is dropped.
bool DigitFieldAcceptsKey(char char_code, std::size_t field_length, std::size_t max_length);

// The handler result for a digit field: noErr (drop) for a refused key and for paste,
// eventNotHandledErr (let it through) otherwise. A locked field drops every key.
pf::OSStatus FilterDigitFieldEvent(pf::EventRef event, std::size_t field_length, std::size_t max_length,
                                   bool field_locked);

}  // namespace vantorel
