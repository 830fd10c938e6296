/*
 * Linear lookups over a UI list: one finds an entry by its keyword pair, and the other reads the
 * option text that all entries share, taken from the first entry.
 */
#include "framework/ui_list_lookup.h"

#include <algorithm>
#include <limits>

int FindPPDKeyPairsMatch(const UIList& list, std::string_view option_keyword, std::string_view choice_keyword) {
  // Capped at INT_MAX so that any returned index fits an int.
  const std::size_t limit = std::min<std::size_t>(list.size(), std::numeric_limits<int>::max());
  for (std::size_t i = 0; i < limit; ++i) {
    if (list[i][kUIOptionKeyword] == option_keyword && list[i][kUIChoiceKeyword] == choice_keyword) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

const std::string* GetLocalizedOptionStringFromPPD(const UIList& list) {
  return list.empty() ? nullptr : &list.front()[kUIOptionText];
}
