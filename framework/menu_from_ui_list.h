#pragma once
// Filling a popup button from a UI list.
#include <cstddef>

#include "framework/ui_list.h"
#include "platform/toolkit/toolkit.h"

// Replaces the popup's items with the choice texts of the list's first `count` entries, in order;
// an entry marked "ConflictTrue" gives a disabled item. The popup's range becomes 1..count and
// it shows item 1. *menu receives the popup's menu. Nothing happens when `menu`, the popup or
// the list is missing; a count beyond the list's end takes the whole list.
void MyMakeMenu(pf::MenuRef* menu, pf::ControlRef popup, const UIList* list, std::size_t count);
