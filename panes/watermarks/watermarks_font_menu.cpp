// The font popup: the PPD's fonts, then the system's fonts the printer's back end can embed
// (TrueType, with a 'head' table), each named once. The settings name a system font by its
// full name.
#include <algorithm>

#include "panes/watermarks/watermarks_pane.h"
#include "platform/core/text_encoding.h"

namespace vantorel::watermarks {
namespace {

// The full name is read up to 512 bytes.
constexpr std::size_t kMaxFullNameLength = 512;

// Compares ASCII-only: just 'A' to 'Z' are lowered by adding 32, and every other byte must match
// exactly. The four-iterator std::equal returns false when the lengths differ, so "Arial" never
// matches "Arial Bold".
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y)); });
}

// Turns a menu item into a font through its family and style. A failure at either step gives none;
// AppendSystemFonts then deletes the item, and SystemFontItem never matches it.
std::optional<pf::FMFont> ItemFont(pf::MenuRef menu, pf::MenuItemIndex item) {
  pf::FMFontFamily family = 0;
  pf::FMFontStyle style = 0;
  pf::FMFont font = pf::kInvalidFont;
  if (pf::GetFontFamilyFromMenuSelection(menu, item, &family, &style) != pf::noErr) return std::nullopt;
  if (pf::FMGetFontFromFontFamilyInstance(family, style, &font, nullptr) != pf::noErr) return std::nullopt;
  return font;
}

}  // namespace

bool KeepSystemFont(pf::FMFont font, const std::string& item_text, const std::vector<std::string>& ppd_fonts) {
  pf::OSType format = 0;
  const pf::OSStatus format_status = pf::FMGetFontFormat(font, &format);
  // Only a format that was read and is not TrueType rejects the font. A format that cannot be read
  // falls through to the 'head' check.
  if (format_status == pf::noErr && format != pf::kFMTrueTypeFontTechnology) return false;
  std::size_t head = 0;
  // Only the table's size is asked for, with no buffer. A failed lookup or a size of zero drops
  // the font.
  if (pf::FMGetFontTable(font, pf::FourCC("head"), 0, 0, nullptr, &head) != pf::noErr || head == 0) return false;
  return std::none_of(ppd_fonts.begin(), ppd_fonts.end(),
                      [&](const std::string& ppd_font) { return EqualIgnoringCase(ppd_font, item_text); });
}

// Builds the popup's menu from the PPD's font list. ppdFontCount records how many items that
// gives, so any later item above it is a system font (SystemFontShown, SystemFontItem).
// fontMenuMade is the precondition for AppendSystemFonts.
pf::OSStatus MakeFontMenu(WatermarksContext& context) {
  const pf::ControlRef popup = context.controls.fontPopup;
  const WatermarkOptionState& fonts = context.options[kFontOption];
  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, popup, &fonts.list, static_cast<std::size_t>(fonts.count));
  // With no menu, fontMenuMade stays false, and AppendSystemFonts later returns paramErr.
  if (!menu) return pf::paramErr;
  context.ppdFontCount = static_cast<std::int16_t>(pf::CountMenuItems(menu));
  context.fontMenuMade = true;
  pf::SetControlMinimum(popup, 1);
  pf::SetControlMaximum(popup, pf::CountMenuItems(menu));
  return pf::noErr;
}

pf::OSStatus AppendSystemFonts(WatermarksContext& context) {
  if (!context.fontMenuMade) return pf::paramErr;
  // The flag is set before any work is done, so a failure further down is not retried on a later
  // call.
  if (context.systemFontsListed) return pf::noErr;
  context.systemFontsListed = true;
  const pf::ControlRef popup = context.controls.fontPopup;
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(popup);
  if (!menu) return pf::paramErr;
  std::vector<std::string> ppd_fonts;
  // The PPD items' texts are collected before the system fonts are inserted; the loop below drops
  // any system font that duplicates one of them.
  for (pf::MenuItemIndex item = 1; item <= context.ppdFontCount; ++item) ppd_fonts.push_back(ItemText(popup, item));

  // The standard font menu is inserted after the last PPD item, so the system fonts start at index
  // ppdFontCount + 1.
  const pf::OSStatus status =
      pf::CreateStandardFontMenu(menu, static_cast<pf::MenuItemIndex>(context.ppdFontCount), 0, 0, nullptr);
  if (status != pf::noErr) return status;
  pf::SetControlMinimum(popup, 1);
  pf::SetControlMaximum(popup, pf::CountMenuItems(menu));
  // A deleted item's place is taken by the next one, which is looked at next.
  for (pf::MenuItemIndex item = static_cast<pf::MenuItemIndex>(context.ppdFontCount + 1);
       item <= pf::CountMenuItems(menu);) {
    const std::optional<pf::FMFont> font = ItemFont(menu, item);
    if (font && KeepSystemFont(*font, ItemText(popup, item), ppd_fonts))
      ++item;
    else
      pf::DeleteMenuItem(menu, item);
  }
  SyncPopupButtonToMenu(popup);
  return pf::noErr;
}

// Tries the Macintosh Roman English full name first, decoded as MacRoman. Otherwise it tries the
// Microsoft English name, whose bytes are UTF-16BE. It gives none when neither is found or the
// bytes do not decode.
std::optional<std::string> FontFullName(pf::FMFont font) {
  std::string name;
  if (pf::ATSUFindFontName(font, pf::kFontFullName, pf::kFontMacintoshPlatform, pf::kFontRomanScript,
                           pf::kFontEnglishLanguage, kMaxFullNameLength, &name) == pf::noErr)
    return pf::DecodeText(name, pf::TextEncoding::MacRoman);
  // Fonts made for Windows only may have no Macintosh names.
  if (pf::ATSUFindFontName(font, pf::kFontFullName, pf::kFontMicrosoftPlatform, pf::kFontMicrosoftStandardScript,
                           pf::kFontMicrosoftEnglishLanguage, kMaxFullNameLength, &name) == pf::noErr)
    return pf::DecodeUtf16BE(name);
  return std::nullopt;
}

// Works as the inverse of FontFullName, in the same order. The Microsoft-platform lookup needs the
// name re-encoded as UTF-16BE, and a name that cannot be encoded skips that lookup.
std::optional<pf::FMFont> FontWithFullName(const std::string& name) {
  pf::FMFont font = pf::kInvalidFont;
  if (pf::ATSUFindFontFromName(name, pf::kFontFullName, pf::kFontMacintoshPlatform, pf::kFontRomanScript,
                               pf::kFontEnglishLanguage, &font) == pf::noErr)
    return font;
  const std::optional<std::string> utf16 = pf::EncodeUtf16BE(name);
  if (utf16 && pf::ATSUFindFontFromName(*utf16, pf::kFontFullName, pf::kFontMicrosoftPlatform,
                                        pf::kFontMicrosoftStandardScript, pf::kFontMicrosoftEnglishLanguage,
                                        &font) == pf::noErr)
    return font;
  return std::nullopt;
}

// Returns the first system-font item whose font equals `font`. An item whose font cannot be found
// yields none, which never compares equal, so it is passed over.
std::optional<std::int32_t> SystemFontItem(const WatermarksContext& context, pf::FMFont font) {
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(context.controls.fontPopup);
  for (pf::MenuItemIndex item = static_cast<pf::MenuItemIndex>(context.ppdFontCount + 1);
       item <= pf::CountMenuItems(menu); ++item) {
    if (ItemFont(menu, item) == font) return item;
  }
  return std::nullopt;
}

// Reads the popup's current item into family, style and font. The context is written only after
// both lookups succeed, so a failure leaves the previous font in place. An item below 1 is refused
// before the cast to a menu index.
bool TakeShownFont(WatermarksContext& context) {
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(context.controls.fontPopup);
  const std::int32_t item = pf::GetControlValue(context.controls.fontPopup);
  pf::FMFontFamily family = 0;
  pf::FMFontStyle style = 0;
  pf::FMFont font = pf::kInvalidFont;
  if (item < 1 || pf::GetFontFamilyFromMenuSelection(menu, static_cast<pf::MenuItemIndex>(item), &family, &style) !=
                      pf::noErr)
    return false;
  if (pf::FMGetFontFromFontFamilyInstance(family, style, &font, nullptr) != pf::noErr) return false;
  context.fontFamily = family;
  context.fontStyle = style;
  context.font = font;
  return true;
}

}  // namespace vantorel::watermarks
