// The pane's rows in the print dialog's summary: on or off, and while on every setting.
#include "framework/localized.h"
#include "panes/watermarks/watermarks_pane.h"

namespace vantorel {

// Adds the on/off row first, then returns early unless the check box is on; only then does it add
// rows for text, size, angle, font, outline, transparency, colour (only when HasColorList) and
// pages, in that order.
OSStatus WatermarksContext::Summary(SummaryRows& rows) {
  using namespace watermarks;
  const WatermarksControls& c = controls;
  // A row's title is the option's PPD title passed through NonEmpty, or none when the PPD gives no
  // title.
  const auto title = [this](WatermarkOption option) -> std::optional<std::string> {
    const std::string* text = GetTitleStringFromPPD(&options[option].list);
    return text ? NonEmpty(*text) : std::nullopt;
  };
  // The choice text of the entry a check box or radio group picks.
  const auto choice = [this](WatermarkOption option, std::int32_t entry) -> std::optional<std::string> {
    const UIList& list = options[option].list;
    // An entry outside the list, such as -1 or the list's size, gives no choice text.
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return std::nullopt;
    return list[entry][kUIChoiceText];
  };

  rows.Add(title(kOnOffOption), choice(kOnOffOption, pf::GetControlValue(c.watermark)));
  if (!IsOn(c.watermark)) return rows.status();
  // When the custom item is shown, the row takes the field's typed text instead of the popup
  // item's text.
  rows.Add(title(kTextOption), CustomTextShown(*this) ? rows.Text(c.text) : rows.ItemText(c.textPopup));
  rows.Add(title(kSizeOption), rows.Text(c.sizeValue));
  rows.Add(title(kAngleOption), rows.Text(c.angleValue));
  rows.Add(title(kFontOption), rows.ItemText(c.fontPopup));
  rows.Add(title(kOutlineOption), choice(kOutlineOption, pf::GetControlValue(c.outline)));
  // Radio values count from 1 and list entries from 0, so radio 1 reads entry 0.
  rows.Add(title(kTransparentOption), choice(kTransparentOption, pf::GetControlValue(c.transparency) - 1));
  if (HasColorList(*this)) {
    const std::int32_t item = pf::GetControlValue(c.colorPopup);
    // The custom colour is the popup's last item: with five items, value 5 shows the localized
    // "Custom" summary text, not the item's own text.
    const bool custom = item == pf::CountMenuItems(pf::GetControlPopupMenuHandle(c.colorPopup));
    rows.Add(title(kColorOption),
             custom ? std::optional<std::string>(Localized(bundle, kCustomSummaryKey))
                    : rows.ItemText(c.colorPopup));
  }
  rows.Add(title(kPagesOption), choice(kPagesOption, pf::GetControlValue(c.pages)));
  return rows.status();
}

}  // namespace vantorel
