#pragma once
// UI list: the choices of one PPD option, one five-string entry per choice in PPD order.
// Menus, titles and settings of every pane are made from it; writing entry [n] of an option
// means storing the option keyword as key and the choice keyword of entry n as value.
#include <array>
#include <string>
#include <vector>

using UIListEntry = std::array<std::string, 5>;
using UIList = std::vector<UIListEntry>;

// Positions inside an entry.
constexpr std::size_t kUIOptionKeyword = 0;
constexpr std::size_t kUIOptionText = 1;
constexpr std::size_t kUIChoiceKeyword = 2;
constexpr std::size_t kUIChoiceText = 3;
constexpr std::size_t kUIConflict = 4;

// Values at kUIConflict.
inline constexpr const char* kConflictTrue = "ConflictTrue";
inline constexpr const char* kConflictFalse = "ConflictFalse";
