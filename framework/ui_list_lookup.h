#pragma once
// Looking things up in a UI list.
#include <string_view>

#include "framework/ui_list.h"

// Index of the first entry whose option keyword and choice keyword both equal the given ones
// (exact comparison), or -1.
int FindPPDKeyPairsMatch(const UIList& list, std::string_view option_keyword, std::string_view choice_keyword);

// The option text of the first entry (owned by the list), or nullptr for an empty list.
const std::string* GetLocalizedOptionStringFromPPD(const UIList& list);
