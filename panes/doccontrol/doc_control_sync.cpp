// Reading the print settings into the controls and writing them back. While the hold was on at
// the last close, every reading of this pane instance shows the remembered values instead.
#include "framework/controls.h"
#include "framework/settings.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel {
namespace doccontrol {
namespace {

// The index of the option's value among its choices; its default entry when the PPD lacks the
// option, the settings lack it, or they hold a choice the PPD does not list.
std::int32_t ChoiceIndex(const pf::PPDDictionary& ppd, const PaneOptionState& option, const char* keyword) {
  const auto found = ppd.find(keyword);
  if (!option.present || found == ppd.end()) return option.defaultEntry;
  const int index = FindPPDKeyPairsMatch(option.list, keyword, found->second);
  return index >= 0 ? index : option.defaultEntry;
}

// The choice keyword of entry `index`; nothing is written for an option the PPD lacks or an
// index outside the list.
void WriteChoice(pf::PPDDictionary& ppd, const PaneOptionState& option, const char* keyword, std::int32_t index) {
  if (!option.present || index < 0 || static_cast<std::size_t>(index) >= option.list.size()) return;
  MyCFDictSetAsciiCStrValue(&ppd, keyword, option.list[static_cast<std::size_t>(index)][kUIChoiceKeyword].c_str());
}

}  // namespace
}  // namespace doccontrol

void DocControlContext::ReadSettings(PaneSettings& ticket) {
  using namespace doccontrol;
  const SettingsReader settings(ticket.ppd);
  ticketHold = static_cast<std::int32_t>(settings.Number(kHoldButtonKey).value_or(0));
  const bool take_remembered = remembered.hold != 0;
  const DocControlControls& c = controls;

  const std::int32_t on_off =
      take_remembered ? (remembered.onOff ? 1 : 0) : ChoiceIndex(ticket.ppd, control, kControlOption);
  pf::SetControlValue(c.controlCheckBox, on_off);
  const std::int32_t color_item = take_remembered ? remembered.color : ChoiceIndex(ticket.ppd, color, kColorOption);
  pf::SetControlValue(c.colorPopup, color_item + 1);
  // The hold button's handler brings padlock and enabled states in line.
  SetValueRunningHandlers(c.holdButton, take_remembered || ticketHold != 0);
  RefreshEnabledStates(*this);
}

void DocControlContext::WriteSettings(PaneSettings& ticket) {
  using namespace doccontrol;
  const DocControlControls& c = controls;
  WriteChoice(ticket.ppd, control, kControlOption, pf::GetControlValue(c.controlCheckBox));
  WriteChoice(ticket.ppd, color, kColorOption, pf::GetControlValue(c.colorPopup) - 1);
  SettingsWriter(ticket.ppd).SetFlag(kHoldButtonKey, IsOn(c.holdButton));
}

}  // namespace vantorel
