/*
 * Keeps each popup menu's items in a vector inside its Menu and runs the Carbon-style item calls
 * over it. Every Menu enters a process-wide set when constructed and leaves it when destroyed, and
 * each call first checks its handle against that set, so a null or destroyed menu yields
 * menuInvalidErr, 0, false or nothing. Item indices are 1-based. Every change except
 * SetMenuItemCommandID is reported through detail::NotifyMenu. The standard font menu inserts
 * entries from an installed provider, or from the system's list when none is set, and tags them
 * with a family and style that GetFontFamilyFromMenuSelection reads back.
 */
#include "platform/toolkit/menus.h"

#include <unordered_set>

#include "platform/toolkit/fonts.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

std::unordered_set<const Menu*>& LiveMenus() {
  // Allocated and never destroyed, so a Menu destroyed during static teardown can still erase
  // itself from the set.
  static auto& live = *new std::unordered_set<const Menu*>();
  return live;
}

FontMenuProvider& Provider() {
  // An empty std::function here means the system's font list is used.
  static auto& provider = *new FontMenuProvider();
  return provider;
}

bool Valid(const Menu* m) { return IsValidMenuHandle(m); }
std::vector<MenuItem>& Items(Menu* m) { return MenuAccess::Items(m); }
// Indices run from 1 to the item count. For a menu of 3 items, 1, 2 and 3 pass, while 0 and 4
// fail.
bool ValidItem(Menu* m, MenuItemIndex item) { return Valid(m) && item >= 1 && item <= Items(m).size(); }

void Changed(Menu* m) { detail::NotifyMenu(m); }

}  // namespace

Menu::Menu(Control* owner) : owner_(owner) { LiveMenus().insert(this); }
Menu::~Menu() { LiveMenus().erase(this); }

bool IsValidMenuHandle(const Menu* menu) { return menu && LiveMenus().count(menu) > 0; }

std::uint16_t CountMenuItems(MenuRef menu) {
  return Valid(menu) ? static_cast<std::uint16_t>(Items(menu).size()) : 0;
}

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, const std::string& text, MenuItemAttributes,
                                        MenuCommand command, MenuItemIndex* out_index) {
  if (!Valid(menu)) return menuInvalidErr;
  // New items start enabled and carry no font family.
  Items(menu).push_back(MenuItem{text, true, command, {}, 0});
  if (out_index) *out_index = static_cast<MenuItemIndex>(Items(menu).size());
  Changed(menu);
  return noErr;
}

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, const std::string& text, MenuItemIndex after_item,
                                        MenuItemAttributes, MenuCommand command) {
  if (!Valid(menu)) return menuInvalidErr;
  auto& items = Items(menu);
  // after_item is clamped, so 0 inserts at the top and any value past the count appends. For 3
  // items, after_item 9 gives at 3, which is the end.
  const std::size_t at = std::min<std::size_t>(after_item, items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), MenuItem{text, true, command, {}, 0});
  Changed(menu);
  return noErr;
}

void DeleteMenuItem(MenuRef menu, MenuItemIndex item) {
  if (!ValidItem(menu, item)) return;
  Items(menu).erase(Items(menu).begin() + (item - 1));
  Changed(menu);
}

OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex first, ItemCount count) {
  if (!Valid(menu)) return menuInvalidErr;
  // A zero count succeeds even when first is out of range.
  if (count == 0) return noErr;
  if (!ValidItem(menu, first)) return menuItemNotFoundErr;
  auto& items = Items(menu);
  // The range is cut at the end of the menu. For 5 items, first 4 and count 10, last is min(13, 5)
  // = 5, so items 4 and 5 are erased.
  const std::size_t last = std::min<std::size_t>(first - 1 + static_cast<std::size_t>(count), items.size());
  items.erase(items.begin() + (first - 1), items.begin() + static_cast<std::ptrdiff_t>(last));
  Changed(menu);
  return noErr;
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (!ValidItem(menu, item)) return;
  Items(menu)[item - 1].enabled = false;
  Changed(menu);
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (!ValidItem(menu, item)) return;
  Items(menu)[item - 1].enabled = true;
  Changed(menu);
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  return ValidItem(menu, item) && Items(menu)[item - 1].enabled;
}

OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, std::string* out) {
  if (!Valid(menu)) return menuInvalidErr;
  // The output pointer is checked before the index, so a null out gives paramErr even for a bad
  // item.
  if (!out) return paramErr;
  if (!ValidItem(menu, item)) return menuItemNotFoundErr;
  *out = Items(menu)[item - 1].text;
  return noErr;
}

OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, const std::string& text) {
  if (!Valid(menu)) return menuInvalidErr;
  if (!ValidItem(menu, item)) return menuItemNotFoundErr;
  Items(menu)[item - 1].text = text;
  Changed(menu);
  return noErr;
}

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* out) {
  if (!Valid(menu)) return menuInvalidErr;
  if (!out) return paramErr;
  if (!ValidItem(menu, item)) return menuItemNotFoundErr;
  *out = Items(menu)[item - 1].command;
  return noErr;
}

OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command) {
  if (!Valid(menu)) return menuInvalidErr;
  if (!ValidItem(menu, item)) return menuItemNotFoundErr;
  Items(menu)[item - 1].command = command;
  return noErr;
}

void SetStandardFontMenuProvider(FontMenuProvider provider) { Provider() = std::move(provider); }

OSStatus CreateStandardFontMenu(MenuRef menu, MenuItemIndex after_item, MenuID, OptionBits,
                                ItemCount* out_hier_menu_count) {
  if (!Valid(menu)) return menuInvalidErr;
  if (out_hier_menu_count) *out_hier_menu_count = 0;
  // The list is copied before insertion, so a provider that touches this menu cannot disturb the
  // loop.
  const std::vector<FontMenuEntry> fonts = Provider() ? Provider()() : SystemFontMenuEntries();
  auto& items = Items(menu);
  auto at = items.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(after_item, items.size()));
  for (const auto& font : fonts) {
    // insert may invalidate iterators and returns the new item, so stepping past it keeps the
    // provider's order. After item 1, fonts A and B become items 2 and 3.
    at = items.insert(at, MenuItem{font.name, true, 0, font.family, font.style}) + 1;
  }
  Changed(menu);
  return noErr;
}

OSStatus GetFontFamilyFromMenuSelection(MenuRef menu, MenuItemIndex item, FMFontFamily* out_family,
                                        FMFontStyle* out_style) {
  if (!Valid(menu)) return menuInvalidErr;
  // Plain text items have no font_family and are refused. Both outputs are optional.
  if (!ValidItem(menu, item) || !Items(menu)[item - 1].font_family) return menuItemNotFoundErr;
  if (out_family) *out_family = *Items(menu)[item - 1].font_family;
  if (out_style) *out_style = Items(menu)[item - 1].font_style;
  return noErr;
}

}  // namespace pf
