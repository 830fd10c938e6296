/*
 * Rebuilds a popup's menu from a UI list's entries and resets the popup's range and value to
 * match.
 */
#include "framework/menu_from_ui_list.h"

#include <algorithm>

void MyMakeMenu(pf::MenuRef* menu, pf::ControlRef popup, const UIList* list, std::size_t count) {
  if (!menu || !popup || !list) return;
  *menu = pf::GetControlPopupMenuHandle(popup);
  if (!*menu) return;
  // Deletes every existing item from 1 on, so no old item remains after the new ones.
  pf::DeleteMenuItems(*menu, 1, pf::CountMenuItems(*menu));
  // Reading past the list would be reading someone else's memory: take what is there.
  const std::size_t items = std::min(count, list->size());
  for (std::size_t n = 0; n < items; ++n) {
    const UIListEntry& entry = (*list)[n];
    pf::MenuItemIndex index = 0;
    if (pf::AppendMenuItemTextWithCFString(*menu, entry[kUIChoiceText], 0, 0, &index) != pf::noErr) continue;
    // Disables the item through the index the append returned; an entry whose append fails adds
    // nothing.
    if (entry[kUIConflict] == kConflictTrue) pf::DisableMenuItem(*menu, index);
  }
  pf::SetControlMinimum(popup, 1);
  pf::SetControlMaximum(popup, static_cast<std::int32_t>(items));
  pf::SetControlValue(popup, 1);
}
