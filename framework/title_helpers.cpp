/*
 * Sets the texts of controls, windows, tabs and menu items from localised strings. The key comes
 * from a given string, from the control's current text, from a PPD option title or from a nib
 * text. The anonymous helpers hold the shared steps: Localized does the bundle lookup, SetLabel
 * writes a static text with a redraw, and DropLastCharacter removes one UTF-8 character. The "2"
 * variants read the current text, use it as the key and write the result back, so a second call
 * looks up the text the first call already localised. When there is no bundle, or a lookup gives
 * nothing, the control keeps its text.
 */
#include "framework/title_helpers.h"

#include <algorithm>

#include "framework/control_data.h"
#include "framework/pascal_string.h"
#include "framework/ui_list_lookup.h"

namespace {

using pf::ControlRef;

constexpr char kColon = ':';

std::optional<std::string> Localized(const pf::Bundle* bundle, std::string_view key) {
  // Without a bundle there is no lookup, and every caller then leaves its control as it is.
  if (!bundle) return std::nullopt;
  return bundle->Localized(std::string(key));
}

// Texts are UTF-8: the last character may be several bytes long.
void DropLastCharacter(std::string& text) {
  // Pops bytes until it has removed a non-continuation byte, which is one whole character. "ab:"
  // loses ":", and a trailing "é" (0xC3 0xA9) loses both of its bytes.
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) break;
  }
}

void SetLabel(ControlRef static_text, std::string text) {
  SetStaticTextCFString(static_text, &text, true);
}

std::optional<std::string> CurrentStaticText(ControlRef static_text) {
  std::string text;
  if (CopyStaticTextCFString(static_text, &text) != pf::noErr) return std::nullopt;
  return text;
}

std::optional<std::string> CurrentControlTitle(ControlRef control) {
  std::string title;
  // Both readers give none when the copy fails, which lets the "2" variants skip the control.
  if (!control || pf::CopyControlTitleAsCFString(control, &title) != pf::noErr) return std::nullopt;
  return title;
}

void SetTitle(ControlRef control, const std::optional<std::string>& title) {
  if (control && title) pf::SetControlTitleWithCFString(control, *title);
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Steps 2 to 5 of taking a title out of a nib: none when empty, one trailing colon off, ASCII
// only, localised.
std::optional<std::string> LocalizeNibText(std::string_view bytes, const pf::Bundle* bundle) {
  if (bytes.empty()) return std::nullopt;
  // Only one colon comes off, so "Size::" becomes the key "Size:".
  if (bytes.back() == kColon) bytes.remove_suffix(1);
  // The ASCII test runs after the colon is removed, on the text that will serve as the key.
  if (!IsAscii(bytes)) return std::nullopt;
  return Localized(bundle, bytes);
}

}  // namespace

void SetStaticText(ControlRef static_text, const pf::Bundle* bundle, std::string_view key) {
  if (auto text = Localized(bundle, key)) SetLabel(static_text, std::move(*text));
}

void SetStaticTextTitle(ControlRef static_text, const pf::Bundle* bundle, std::string_view key) {
  // The colon is added after the lookup, so the strings table's keys and values do not need to
  // hold it.
  if (auto text = Localized(bundle, key)) SetLabel(static_text, *text + kColon);
}

// An empty label has no colon to remove; it stays empty rather than becoming a lone ":".
void SetStaticTextTitle2(ControlRef static_text, const pf::Bundle* bundle) {
  std::optional<std::string> key = CurrentStaticText(static_text);
  if (!key || key->empty()) return;
  // The last character goes whatever it is. For example, "Paper Size:" becomes the key "Paper
  // Size", and the label then shows its localised text followed by ":".
  DropLastCharacter(*key);
  SetStaticTextTitle(static_text, bundle, *key);
}

void SetStaticTextLocalizeNoColon(ControlRef static_text, const pf::Bundle* bundle) {
  // The whole text is the key, including any colon it holds.
  if (std::optional<std::string> key = CurrentStaticText(static_text)) SetStaticText(static_text, bundle, *key);
}

void SetStaticTextTitleWithColon(ControlRef static_text, const std::string* title) {
  if (static_text && title) SetLabel(static_text, *title + kColon);
}

void SetStaticTextTitleWithPPD(ControlRef static_text, const UIList* list) {
  // GetTitleStringFromPPD may give null; SetStaticTextTitleWithColon then does nothing.
  SetStaticTextTitleWithColon(static_text, GetTitleStringFromPPD(list));
}

// An empty label gives an empty copy: there is no last character to remove.
std::optional<std::string> GetStaticTextTitleNoColon(ControlRef static_text) {
  std::optional<std::string> text = CurrentStaticText(static_text);
  // There is no check for a colon: the last character is removed whatever it is.
  if (text) DropLastCharacter(*text);
  return text;
}

void MySetWindowTitle(pf::WindowRef window, const pf::Bundle* bundle, std::string_view key) {
  if (!window) return;
  if (auto title = Localized(bundle, key)) pf::SetWindowTitleWithCFString(window, *title);
}

void MySetWindowTitle2(pf::WindowRef window, const pf::Bundle* bundle) {
  std::string title;
  // The window's current title is the key; a failed read leaves the window as it is.
  if (!window || pf::CopyWindowTitleAsCFString(window, &title) != pf::noErr) return;
  MySetWindowTitle(window, bundle, title);
}

void MySetControlTitle(ControlRef control, const pf::Bundle* bundle, std::string_view key) {
  SetTitle(control, Localized(bundle, key));
}

void MySetControlTitle2(ControlRef control, const pf::Bundle* bundle) {
  if (std::optional<std::string> key = CurrentControlTitle(control)) MySetControlTitle(control, bundle, *key);
}

void MySetControlTitleWithCFString(ControlRef control, const std::string* title) {
  if (control && title) pf::SetControlTitleWithCFString(control, *title);
}

void MySetControlTitleWithPPD(ControlRef control, const UIList* list) {
  MySetControlTitleWithCFString(control, GetTitleStringFromPPD(list));
}

const std::string* GetTitleStringFromPPD(const UIList* list) {
  return list ? GetLocalizedOptionStringFromPPD(*list) : nullptr;
}

void MySetEditText(ControlRef edit_text, const pf::Bundle* bundle, std::string_view key) {
  if (auto text = Localized(bundle, key)) SetEditTextCFString(edit_text, &*text, true);
}

void MySetEditText2(ControlRef edit_text, const pf::Bundle* bundle) {
  std::string key;
  // The field's current text is the key; a failed read leaves the field unchanged.
  if (CopyEditTextCFString(edit_text, &key) == pf::noErr) MySetEditText(edit_text, bundle, key);
}

void MySetTabTitle(ControlRef tab_control, std::int16_t tab, const pf::Bundle* bundle, std::string_view key) {
  std::optional<std::string> name = Localized(bundle, key);
  if (!tab_control || !name) return;
  // The tab number goes in as SetControlData's part argument, which selects the tab whose info
  // record is replaced.
  const pf::ControlTabInfoRecV1 info{.version = 1, .iconSuiteID = 0, .name = std::move(*name)};
  pf::SetControlData(tab_control, tab, pf::kControlTabInfoTag, sizeof(info), &info);
}

void MySetMenuItemtext(pf::MenuRef menu, pf::MenuItemIndex item, const pf::Bundle* bundle, std::string_view key) {
  if (!menu) return;
  if (auto text = Localized(bundle, key)) pf::SetMenuItemTextWithCFString(menu, item, *text);
}

std::optional<std::string> GetTitleStringFromNibWithLocalize(ControlRef control, const pf::Bundle* bundle) {
  if (!control) return std::nullopt;
  // The buffer starts zero-filled, so a title that is never written reads as length 0 and the
  // 'text' data is tried next.
  pf::Str255 text{};
  pf::GetControlTitle(control, text);
  if (text[0] == 0) GetStaticTextText(control, &text);  // 'text' data, at most 255 bytes; empty on failure
  return LocalizeNibText(Str255Bytes(text), bundle);
}

std::optional<std::string> GetStaticTextTitleFromNibWithLocalize(ControlRef static_text, const pf::Bundle* bundle) {
  pf::Str255 text{};
  // A failed read gives none here. An empty read gives none through LocalizeNibText.
  if (GetStaticTextText(static_text, &text) != pf::noErr) return std::nullopt;
  return LocalizeNibText(Str255Bytes(text), bundle);
}
