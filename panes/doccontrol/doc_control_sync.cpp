// Reading the print settings into the controls and writing them back. While the hold was on at
// the last close, every reading of this pane instance shows the remembered values instead.
#include "framework/controls.h"
#include "framework/settings.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel {
namespace doccontrol {
namespace {

// The index of the option's value among its choices; `fallback` when the settings lack the
// option or hold a choice the PPD does not list.
std::int32_t ChoiceIndex(const pf::PPDDictionary& ppd, const UIList& choices, const char* option,
                         std::int32_t fallback) {
  const auto found = ppd.find(option);
  if (found == ppd.end()) return fallback;
  const int index = FindPPDKeyPairsMatch(choices, option, found->second);
  return index >= 0 ? index : fallback;
}

// The choice keyword of entry `index`; nothing is written for an index outside the list.
void WriteChoice(pf::PPDDictionary& ppd, const UIList& choices, const char* option, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= choices.size()) return;
  MyCFDictSetAsciiCStrValue(&ppd, option, choices[static_cast<std::size_t>(index)][kUIChoiceKeyword].c_str());
}

}  // namespace
}  // namespace doccontrol

void DocControlContext::ReadSettings(PaneSettings& ticket) {
  using namespace doccontrol;
  const SettingsReader settings(ticket.ppd);
  ticketHold = static_cast<std::int32_t>(settings.Number(kHoldButtonKey).value_or(0));
  const bool take_remembered = remembered.hold != 0;
  const DocControlControls& c = controls;

  const std::int32_t on_off = take_remembered ? (remembered.onOff ? 1 : 0)
                              : hasControlOption ? ChoiceIndex(ticket.ppd, controlChoices, kControlOption, controlDefault)
                                                 : controlDefault;
  pf::SetControlValue(c.controlCheckBox, on_off);
  const std::int32_t color = take_remembered ? remembered.color
                             : hasColorOption ? ChoiceIndex(ticket.ppd, colorChoices, kColorOption, colorDefault)
                                              : colorDefault;
  pf::SetControlValue(c.colorPopup, color + 1);
  // The hold button's handler brings padlock and enabled states in line.
  SetValueRunningHandlers(c.holdButton, take_remembered || ticketHold != 0);
  RefreshEnabledStates(*this);
}

void DocControlContext::WriteSettings(PaneSettings& ticket) {
  using namespace doccontrol;
  const DocControlControls& c = controls;
  if (hasControlOption) WriteChoice(ticket.ppd, controlChoices, kControlOption, pf::GetControlValue(c.controlCheckBox));
  if (hasColorOption) WriteChoice(ticket.ppd, colorChoices, kColorOption, pf::GetControlValue(c.colorPopup) - 1);
  SettingsWriter(ticket.ppd).SetFlag(kHoldButtonKey, IsOn(c.holdButton));
}

}  // namespace vantorel
