// Reading the print settings into the controls and writing them back. Everything goes into the
// PPD dictionary of the print settings: the PPD options as the choice keyword of a UI list
// entry, and the pane's own keys as text.
#include <algorithm>
#include <limits>

#include "framework/settings.h"
#include "panes/watermarks/watermarks_pane.h"

namespace vantorel {
namespace watermarks {
namespace {

// The entry whose choice keyword the settings hold for the option; none when the value is
// missing or names no choice.
std::optional<int> Matched(const WatermarksContext& context, WatermarkOption option, const pf::PPDDictionary& ppd) {
  const WatermarkOptionState& state = context.options[option];
  if (!state.present) return std::nullopt;
  const auto found = ppd.find(kOptionKeywords[option]);
  if (found == ppd.end()) return std::nullopt;
  const int entry = FindPPDKeyPairsMatch(state.list, kOptionKeywords[option], found->second);
  if (entry < 0) return std::nullopt;
  return entry;
}

int MatchedOrDefault(const WatermarksContext& context, WatermarkOption option, const pf::PPDDictionary& ppd) {
  return Matched(context, option, ppd).value_or(context.options[option].defaultEntry);
}

void WriteEntry(const WatermarksContext& context, WatermarkOption option, std::int32_t entry, pf::PPDDictionary& ppd) {
  const UIList& list = context.options[option].list;
  if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return;
  MyCFDictSetAsciiCStrValue(&ppd, kOptionKeywords[option], list[entry][kUIChoiceKeyword].c_str());
}

std::int32_t Clamped(long long value) {
  return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

// A number label and its slider: the written text shown as it is, the slider at its value.
void ShowNumber(pf::ControlRef label, pf::ControlRef slider, const SettingsReader& reader, const char* key,
                std::int32_t (*position)(std::int32_t), std::int32_t default_position, const std::string& default_text) {
  const std::string* text = reader.Find(key);
  if (text) {
    SetStaticTextCFString(label, text, true);
    pf::SetControlValue(slider, position(Clamped(reader.Number(key).value_or(0))));
  } else {
    SetStaticTextCFString(label, &default_text, true);
    pf::SetControlValue(slider, default_position);
  }
}

std::int32_t Same(std::int32_t value) { return value; }

std::int32_t CustomColorItem(const WatermarksContext& context) {
  return pf::CountMenuItems(pf::GetControlPopupMenuHandle(context.controls.colorPopup));
}

}  // namespace
}  // namespace watermarks

OSStatus WatermarksContext::ReadSettings(PaneSettings& settings) {
  using namespace watermarks;
  const pf::PPDDictionary& ppd = settings.ppd;
  const SettingsReader reader(ppd);
  WatermarksControls& c = controls;

  pf::SetControlValue(c.watermark, MatchedOrDefault(*this, kOnOffOption, ppd));
  ApplyWatermarkOnOff(*this);

  // The text popup's handler runs when its value changes; with no saved custom text and the
  // item already current it only shows the item.
  std::int32_t text_item = MatchedOrDefault(*this, kTextOption, ppd) + 1;
  if (const std::optional<bool> custom = reader.Flag(kCustomKey); custom && *custom) text_item = CustomTextItem(*this);
  savedCustomText.reset();
  currentTextItem = text_item;
  pf::SetControlValue(c.textPopup, text_item);
  savedCustomText.reset();
  currentTextItem = text_item;
  SetFieldText(c.text, ItemText(c.textPopup, text_item));

  const std::string* font_name = reader.Find(kFontKey);
  if (const std::string* form = reader.Find(kTextKey)) {
    if (const std::optional<std::string> text = TextOfForm(*form, font_name || chinese)) SetFieldText(c.text, *text);
  }

  std::optional<std::int32_t> font_item;
  if (const std::optional<int> entry = Matched(*this, kFontOption, ppd)) font_item = *entry + 1;
  if (font_name && !font_name->empty()) {
    AppendSystemFonts(*this);
    if (const std::optional<pf::FMFont> named = FontWithFullName(*font_name)) {
      if (const std::optional<std::int32_t> item = SystemFontItem(*this, *named)) font_item = *item;
    }
  }
  pf::SetControlValue(c.fontPopup, font_item.value_or(options[kFontOption].defaultEntry + 1));
  TakeShownFont(*this);

  ShowNumber(c.sizeValue, c.sizeSlider, reader, kSizeKey, Same, kDefaultSize, std::to_string(kDefaultSize));
  ShowNumber(c.angleValue, c.angleSlider, reader, kAngleKey, AngleSlider, kDefaultAngleSlider,
             std::to_string(AngleDegrees(kDefaultAngleSlider)));

  pf::SetControlValue(c.pages, MatchedOrDefault(*this, kPagesOption, ppd));
  pf::SetControlValue(c.outline, MatchedOrDefault(*this, kOutlineOption, ppd));
  pf::SetControlValue(c.transparency, MatchedOrDefault(*this, kTransparentOption, ppd) + 1);
  // After the transparency: an outlined watermark always shows the first one, dimmed.
  changeTransparentCheckBox(*this);

  if (HasColorList(*this)) {
    const std::string* custom = reader.Find(kColorKey);
    const std::optional<RGBColor16> chosen =
        custom && !custom->empty() ? ReadCustomColorText(*custom) : std::nullopt;
    if (chosen) {
      color = *chosen;
      pf::SetControlValue(c.colorPopup, CustomColorItem(*this));
    } else {
      const std::int32_t item = MatchedOrDefault(*this, kColorOption, ppd) + 1;
      pf::SetControlValue(c.colorPopup, item);
      color = PreviewColor(item);
    }
  } else {
    color = PreviewColor(1);  // black: the printer has no colour choice
  }

  RestyleTextField(*this);
  if (paneOpen) SendControlEventDraw(c.colorSample);
  return kNoErr;
}

OSStatus WatermarksContext::WriteSettings(PaneSettings& settings) {
  using namespace watermarks;
  pf::PPDDictionary& ppd = settings.ppd;
  SettingsWriter writer(ppd);
  const WatermarksControls& c = controls;

  WriteEntry(*this, kOnOffOption, pf::GetControlValue(c.watermark), ppd);
  const bool custom_text = CustomTextShown(*this);
  writer.SetFlag(kCustomKey, custom_text);
  WriteEntry(*this, kTextOption, custom_text ? 0 : pf::GetControlValue(c.textPopup) - 1, ppd);

  const bool system_font = SystemFontShown(*this);
  std::string text;
  const OSStatus text_status = CopyEditTextCFString(c.text, &text);
  if (text_status == kNoErr) {
    if (const std::optional<std::string> form = TextForm(text, system_font || chinese)) writer.Set(kTextKey, form);
  }

  if (system_font) {
    // The printer keeps its own font choice; the key names the system font.
    if (const std::optional<std::string> name = FontFullName(font)) writer.Set(kFontKey, name);
  } else {
    WriteEntry(*this, kFontOption, pf::GetControlValue(c.fontPopup) - 1, ppd);
    writer.Remove(kFontKey);
  }

  writer.Set(kSizeKey, std::to_string(pf::GetControlValue(c.sizeSlider)));
  writer.Set(kAngleKey, std::to_string(AngleDegrees(pf::GetControlValue(c.angleSlider))));

  WriteEntry(*this, kPagesOption, pf::GetControlValue(c.pages), ppd);
  WriteEntry(*this, kOutlineOption, pf::GetControlValue(c.outline), ppd);
  WriteEntry(*this, kTransparentOption, pf::GetControlValue(c.transparency) - 1, ppd);

  // Without the colour option (orvex only) the printer prints black: no colour is written.
  if (HasColorList(*this)) {
    const std::int32_t item = pf::GetControlValue(c.colorPopup);
    if (item == CustomColorItem(*this)) {
      writer.Set(kColorKey, CustomColorText(color));
      WriteEntry(*this, kColorOption, 1, ppd);
    } else {
      ppd[SettingsKey(kColorKey)] = "";  // the back end reads an empty text as "no custom colour"
      WriteEntry(*this, kColorOption, item - 1, ppd);
    }
  }
  return text_status;
}

}  // namespace vantorel
