#pragma once
// Labelling controls with localised titles. A key is looked up in the pane bundle's default
// strings table, the key itself serving as fallback. A label that names a setting shows its
// title followed by one ":"; keys and PPD texts never hold that colon, so the helpers append it
// after the lookup and strip it from nib texts before using them as keys.
//
// The helpers return nothing: when the control, the bundle or the current text is missing the
// control keeps what it shows. Functions that hand out a new string return it by value (none
// when there is nothing to hand out).
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui_list.h"
#include "platform/bundle/bundle.h"
#include "platform/toolkit/toolkit.h"

// ---- static text ----
// text = localised key; redraws.
void SetStaticText(pf::ControlRef static_text, const pf::Bundle* bundle, std::string_view key);
// text = localised key + ":"; redraws.
void SetStaticTextTitle(pf::ControlRef static_text, const pf::Bundle* bundle, std::string_view key);
// The label's current text loses its last character (the nib's colon), the rest is looked up,
// and the label shows localised + ":". An empty label is left as it is.
void SetStaticTextTitle2(pf::ControlRef static_text, const pf::Bundle* bundle);
// The label's whole current text is the key; the localised text is shown unchanged.
void SetStaticTextLocalizeNoColon(pf::ControlRef static_text, const pf::Bundle* bundle);
// text = title + ":"; nothing when the control or the title is missing.
void SetStaticTextTitleWithColon(pf::ControlRef static_text, const std::string* title);
// text = the option's title + ":"; nothing for a missing or empty list.
void SetStaticTextTitleWithPPD(pf::ControlRef static_text, const UIList* list);
// A copy of the label's text without its last character; an empty label gives an empty string.
// None when the control or its text cannot be had.
std::optional<std::string> GetStaticTextTitleNoColon(pf::ControlRef static_text);

// ---- windows and control titles ----
void MySetWindowTitle(pf::WindowRef window, const pf::Bundle* bundle, std::string_view key);
void MySetWindowTitle2(pf::WindowRef window, const pf::Bundle* bundle);  // localises the current title
void MySetControlTitle(pf::ControlRef control, const pf::Bundle* bundle, std::string_view key);
void MySetControlTitle2(pf::ControlRef control, const pf::Bundle* bundle);  // localises the current title
void MySetControlTitleWithCFString(pf::ControlRef control, const std::string* title);
void MySetControlTitleWithPPD(pf::ControlRef control, const UIList* list);
// The option's title (entry 0's option text), owned by the list; nullptr for a missing or empty list.
const std::string* GetTitleStringFromPPD(const UIList* list);

// ---- edit text, tabs, menu items ----
void MySetEditText(pf::ControlRef edit_text, const pf::Bundle* bundle, std::string_view key);  // redraws
void MySetEditText2(pf::ControlRef edit_text, const pf::Bundle* bundle);  // localises the current text
// The tab numbered `tab` (1-based) gets the name = localised key (tab info record version 1, icon 0).
void MySetTabTitle(pf::ControlRef tab_control, std::int16_t tab, const pf::Bundle* bundle, std::string_view key);
void MySetMenuItemtext(pf::MenuRef menu, pf::MenuItemIndex item, const pf::Bundle* bundle, std::string_view key);

// ---- titles taken from a nib, localised ----
// The control's title, or its 'text' data when the title is empty (at most 255 bytes), read as
// ASCII, with one trailing ":" removed when present, localised. None for an empty text or one
// that is not ASCII.
std::optional<std::string> GetTitleStringFromNibWithLocalize(pf::ControlRef control, const pf::Bundle* bundle);
// The same from the static text's 'text' data alone.
std::optional<std::string> GetStaticTextTitleFromNibWithLocalize(pf::ControlRef static_text,
                                                                 const pf::Bundle* bundle);
