#pragma once
// Folder names on the device compare without regard to letter case.
#include <string_view>

namespace vantorel::jobcontrol {

// True when the two UTF-8 names are equal once upper-case letters are made lower-case: the
// Latin letters (with the accented ones of Latin-1 and Latin Extended-A), Greek and Cyrillic.
// Other characters compare as they are.
bool FolderNamesMatch(std::string_view a, std::string_view b);

}  // namespace vantorel::jobcontrol
