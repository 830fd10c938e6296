/*
 * Builds a UI list from one libcups PPD option: each choice becomes a five-string entry of decoded
 * keywords and texts plus a conflict flag, found by trial-marking the choice and then restoring
 * the earlier marks. Entries are gathered in a local vector and appended only after every check
 * has passed, so a refused call leaves the caller's list and counters alone.
 */
#include "framework/ui_list_from_ppd.h"

#include <limits>
#include <optional>
#include <string>

#include "framework/ppd_marks_snapshot.h"
#include "framework/ppd_text_encoding.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// Whether choosing `choice` would put its option in conflict with the other marks: marking it
// makes libcups recompute every option's conflict flag.
bool WouldConflict(ppd_file_t* ppd, ppd_option_t* option, ppd_choice_t* choice) {
  // Taken before the trial mark so that Restore can put every mark back as it was.
  const PPDMarksSnapshot before(ppd);
  ppdMarkOption(ppd, option->keyword, choice->choice);
  const bool conflicted = option->conflicted != 0;
  before.Restore();
  return conflicted;
}

std::string KeywordText(const char* keyword) {
  return pf::DecodeText(keyword, pf::TextEncoding::UTF8).value_or(std::string());
}

}  // namespace

pf::OSStatus GetUIListFromPPDByCUPS(ppd_file_t* ppd, const char* option_keyword, UIList* list,
                                    std::int16_t* count, std::int16_t* marked_index) {
  if (!ppd || !option_keyword || !list || !count || !marked_index) return kNoSuchPPDOption;
  ppd_option_t* option = ppdFindOption(ppd, option_keyword);
  if (!option || option->num_choices <= 0 || !option->choices) return kNoSuchPPDOption;
  // Checked before anything is written: with *count at 32760, an option of 10 choices fails
  // because 10 > 32767 - 32760 = 7.
  if (option->num_choices > std::numeric_limits<std::int16_t>::max() - *count) return kNoSuchPPDOption;

  const std::string option_keyword_text = KeywordText(option->keyword);
  const std::string option_text = PPDTextToUTF8(ppd, option->text).value_or(std::string());
  std::optional<std::int16_t> marked;
  UIList entries;
  entries.reserve(static_cast<std::size_t>(option->num_choices));
  for (int i = 0; i < option->num_choices; ++i) {
    ppd_choice_t* choice = &option->choices[i];
    const bool was_marked = choice->marked != 0;
    // The marked choice is not trial-marked, because the option's existing conflict flag already
    // describes it.
    const bool conflicted = was_marked ? option->conflicted != 0 : WouldConflict(ppd, option, choice);
    entries.push_back({option_keyword_text, option_text, KeywordText(choice->choice),
                       PPDTextToUTF8(ppd, choice->text).value_or(std::string()),
                       conflicted ? kConflictTrue : kConflictFalse});
    // Should more than one choice be marked, the index of the last one is kept.
    if (was_marked) marked = static_cast<std::int16_t>(i);
  }

  list->insert(list->end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  *count = static_cast<std::int16_t>(*count + option->num_choices);
  if (marked) *marked_index = *marked;
  return 0;
}
