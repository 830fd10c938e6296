#pragma once
// The folder list of document filing: one dictionary per folder ("name", "password", "dir",
// "add"; see job_control_preferences.h for the keys), shown in the folder dialog as item
// 5001 + i for entry i, after the main folder (5000).
#include <cstdint>
#include <optional>
#include <string>

#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

// The entry that a list item stands for; nullptr for the main folder, an item outside the list,
// or an entry that is not a dictionary.
const pf::Dictionary* FolderListEntry(const JobControlContext& context, std::int64_t item);
// The entry's string value of `key`, when it holds one.
const std::string* FolderEntryString(const pf::Dictionary& entry, const char* key);
// The entry's boolean value of `key`, when it holds one.
std::optional<bool> FolderEntryFlag(const pf::Dictionary& entry, const char* key);

}  // namespace vantorel::jobcontrol
