#pragma once
// Menus of popup buttons (a popup owns its menu), and the standard font menu.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/types.h"

namespace pf {

using MenuItemIndex = std::uint16_t;  // 1-based
using MenuCommand = std::uint32_t;
using MenuItemAttributes = std::uint32_t;
using MenuID = std::int16_t;
using ItemCount = std::uint32_t;
using OptionBits = std::uint32_t;

struct MenuItem {
  std::string text;
  bool enabled = true;
  MenuCommand command = 0;
  std::optional<FMFontFamily> font_family;  // items of the standard font menu
  FMFontStyle font_style = 0;
};

class Menu {
 public:
  explicit Menu(Control* owner = nullptr);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  const std::vector<MenuItem>& items() const { return items_; }
  Control* owner() const { return owner_; }  // the popup button

 private:
  friend struct MenuAccess;
  Control* owner_;
  std::vector<MenuItem> items_;
};

// A menu handle that points at a live menu.
bool IsValidMenuHandle(const Menu* menu);

std::uint16_t CountMenuItems(MenuRef menu);
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, const std::string& text, MenuItemAttributes attributes,
                                        MenuCommand command, MenuItemIndex* out_index);
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, const std::string& text, MenuItemIndex after_item,
                                        MenuItemAttributes attributes, MenuCommand command);
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex first, ItemCount count);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, std::string* out);
OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, const std::string& text);
OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* out);
OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command);

// ---- standard font menu ----
struct FontMenuEntry {
  std::string name;
  FMFontFamily family = 0;
  FMFontStyle style = 0;
};
// Supplies the menu's fonts in place of the system's (fonts.h); nullptr: the system's again.
using FontMenuProvider = std::function<std::vector<FontMenuEntry>()>;
void SetStandardFontMenuProvider(FontMenuProvider provider);

constexpr OptionBits kHierarchicalFontMenuOption = 0x00000001;
// Inserts the provider's fonts after `after_item` (0: at the top); no submenus are made, so
// *out_hier_menu_count (when given) is 0.
OSStatus CreateStandardFontMenu(MenuRef menu, MenuItemIndex after_item, MenuID first_hier_menu_id,
                                OptionBits options, ItemCount* out_hier_menu_count);
// The family and style of a font menu item; menuItemNotFoundErr for other items.
OSStatus GetFontFamilyFromMenuSelection(MenuRef menu, MenuItemIndex item, FMFontFamily* out_family,
                                        FMFontStyle* out_style);

}  // namespace pf
