// The pane's rows in the print dialog's summary.
#include <string>

#include "framework/controls.h"
#include "panes/color/color_pane.h"

namespace vantorel {

OSStatus ColorContext::Summary(SummaryRows& rows) {
  using namespace color;
  const ColorControls& c = controls;
  // An option without a control in this layout gives no title.
  const auto title = [this](ColorOption option) -> std::optional<std::string> {
    if (!options[option].handled) return std::nullopt;
    return NonEmpty(options[option].title);
  };
  // A check box option's value shows as the choice text of entry 0 or 1.
  const auto choice = [this](ColorOption option) -> std::optional<std::string> {
    // Any non-zero value picks entry 1, and a list too short for the entry gives no text.
    const std::size_t entry = OptionValue(*this, option) != 0 ? 1 : 0;
    const UIList& list = options[option].list;
    if (entry >= list.size()) return std::nullopt;
    return list[entry][kUIChoiceText];
  };
  const auto number = [](std::int32_t value) { return std::optional<std::string>(std::to_string(value)); };

  rows.Add(title(kColorSyncOption), choice(kColorSyncOption));
  rows.Add(title(kColorModeOption), rows.ItemText(c.colorMode));
  rows.Add(title(kPriorityOption), rows.ItemText(c.priority));
  // Without talvic the gray slider position shows as a number. With talvic the popup's item text
  // shows only when there is no slider, so a talvic slider layout has no gray row.
  if (!talvic)
    rows.Add(title(kGrayOption), number(pf::GetControlValue(c.graySlider)));
  else if (!rules->graySlider)
    rows.Add(title(kGrayOption), rows.ItemText(c.grayPopup));
  if (rules->pureBlackSlider)
    rows.Add(title(kPureBlackOption), number(pf::GetControlValue(c.pureBlackSlider)));
  else
    rows.Add(title(kPureBlackOption), choice(kPureBlackOption));
  rows.Add(title(kOverprintOption), choice(kOverprintOption));
  rows.Add(title(kSaveTonerOption), choice(kSaveTonerOption));
  // The image type and advanced rows are left out while ColorSync is on, the state in which those
  // controls are dimmed.
  if (!IsOn(c.colorSync)) {
    rows.Add(title(kImageTypeOption), rows.ItemText(c.imageType));
    rows.Add(title(kCMYKOption), choice(kCMYKOption));
    // The simulation profile row appears only while the CMYK simulation box is on.
    if (IsOn(c.cmyk)) rows.Add(title(kSimProfileOption), rows.ItemText(c.simProfile));
    rows.Add(title(kIntentOption), rows.ItemText(c.intent));
    rows.Add(title(kSourceProfileOption), rows.ItemText(c.source));
    if (rules->wide) rows.Add(title(kOutputProfileOption), rows.ItemText(c.output));
    rows.Add(title(kScreeningOption), rows.ItemText(c.screening));
    if (!talvic) {
      rows.Add(title(kTrappingOption), choice(kTrappingOption));
      rows.Add(title(kSharpnessOption), rows.ItemText(c.sharpness));
    }
  }
  if (adjustment.on) {
    rows.Add(NonEmpty(c.hueTitle), number(adjustment.hue));
    // Saturation and brightness are held as -50..50 and shown on the sliders' 0..100 scale, so a
    // held 0 reads 50; hue shows as held.
    rows.Add(NonEmpty(c.saturationTitle), number(adjustment.saturation + 50));
    rows.Add(NonEmpty(c.brightnessTitle), number(adjustment.brightness + 50));
  }
  return rows.status();
}

}  // namespace vantorel
