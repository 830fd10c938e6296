#include "platform/secret_fields/secret_fields.h"

#include <map>
#include <memory>

namespace pf {
namespace {

// Keyed by address; the control's lifetime token tells a live mark from one left by a disposed
// control whose address was reused.
std::map<const Control*, std::weak_ptr<const char>>& Marks() {
  static auto& marks = *new std::map<const Control*, std::weak_ptr<const char>>();
  return marks;
}

void ForgetDisposed() {
  std::erase_if(Marks(), [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace

void SetControlSecret(ControlRef control, bool secret) {
  if (!IsValidControlHandle(control)) return;
  ForgetDisposed();
  if (secret) {
    Marks()[control] = control->lifetime();
  } else {
    Marks().erase(control);
  }
}

bool IsControlSecret(const Control* control) {
  if (!IsValidControlHandle(control)) return false;
  if (control->kind() == ControlKind::kPasswordEditText) return true;
  const auto it = Marks().find(control);
  return it != Marks().end() && !it->second.expired();
}

std::string MaskedText(std::string_view text) {
  std::string masked;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) masked += "\xE2\x80\xA2";
  }
  return masked;
}

}  // namespace pf
