/*
 * Reads a printer's PPD through libcups for the panes: the model name, option presence and
 * defaults, UI lists of an option's choices with their conflict states, translation texts as
 * UTF-8, and the talvic bundles' supported-model lists. Conflict states come from trying each
 * choice on the live PPD record. PPDMarksSnapshot records the marked choices, page-size marks and
 * conflict flags before each try and puts them back after it, so the caller's marks end unchanged.
 * ReadPaneOptions ties these together at Initialize: it checks presence first, then marks the
 * defaults, then builds one UI list per listed option.
 */
#include "framework/ppd_access.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <strings.h>

#include "framework/settings.h"

namespace vantorel {

std::optional<std::string> PPDModelName(const ppd_file_t* ppd) {
  // A non-ASCII model name is refused rather than converted.
  if (!ppd || !ppd->modelname || !IsAsciiText(ppd->modelname)) return std::nullopt;
  return std::string(ppd->modelname);
}

}  // namespace vantorel

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

bool MyCheckPPDKeyByCUPS(ppd_file_t* ppd, const char* option_keyword) {
  return ppd && option_keyword && ppdFindOption(ppd, option_keyword) != nullptr;
}

std::optional<std::string> PPDDefaultChoice(ppd_file_t* ppd, const char* option_keyword) {
  const ppd_option_t* option = ppd && option_keyword ? ppdFindOption(ppd, option_keyword) : nullptr;
  if (!option) return std::nullopt;
  // defchoice is the PPD's declared default, not the choice that is currently marked.
  return std::string(option->defchoice);
}

bool PPDChoiceMarked(ppd_file_t* ppd, const char* option_keyword, const char* choice) {
  return ppd && option_keyword && choice && ppdIsMarked(ppd, option_keyword, choice) != 0;
}

void MarkPPDDefaults(ppd_file_t* ppd) {
  if (ppd) ppdMarkDefaults(ppd);
}

namespace {

std::vector<ppd_choice_t*> MarkedChoices(cups_array_t* marked) {
  std::vector<ppd_choice_t*> choices;
  if (!marked) return choices;
  const int count = cupsArrayCount(marked);
  choices.reserve(static_cast<std::size_t>(count));
  // cupsArrayIndex moves the array's current position, so the position is saved and restored to
  // leave any iteration the caller has running intact.
  cupsArraySave(marked);
  for (int i = 0; i < count; ++i) choices.push_back(static_cast<ppd_choice_t*>(cupsArrayIndex(marked, i)));
  cupsArrayRestore(marked);
  return choices;
}

// Every option of the PPD in group order, subgroups after their group's own options; libcups's
// option iterator is left alone, as a caller may be in the middle of it.
template <class Visit>
void ForEachOption(ppd_file_t* ppd, Visit visit) {
  auto group_options = [&](ppd_group_t& group) {
    for (int i = 0; i < group.num_options; ++i) visit(group.options[i]);
  };
  for (int g = 0; g < ppd->num_groups; ++g) {
    group_options(ppd->groups[g]);
    for (int s = 0; s < ppd->groups[g].num_subgroups; ++s) group_options(ppd->groups[g].subgroups[s]);
  }
}

}  // namespace

// conflicted_ follows ForEachOption's walk order, and Restore relies on this to give each flag
// back to the same option.
PPDMarksSnapshot::PPDMarksSnapshot(ppd_file_t* ppd) : ppd_(ppd), marked_(MarkedChoices(ppd->marked)) {
  for (int i = 0; i < ppd->num_sizes; ++i) size_marked_.push_back(static_cast<char>(ppd->sizes[i].marked));
  ForEachOption(ppd, [&](const ppd_option_t& option) { conflicted_.push_back(static_cast<char>(option.conflicted)); });
}

void PPDMarksSnapshot::Restore() const {
  if (ppd_->marked) {
    // Current marks are cleared by their flag first, because clearing the array alone would leave
    // marked set on those choices.
    for (ppd_choice_t* choice : MarkedChoices(ppd_->marked)) choice->marked = 0;
    cupsArrayClear(ppd_->marked);
    for (ppd_choice_t* choice : marked_) {
      choice->marked = 1;
      cupsArrayAdd(ppd_->marked, choice);
    }
  }
  // Bounded by both lengths, so neither the record nor the snapshot is indexed past its end.
  for (int i = 0; i < ppd_->num_sizes && static_cast<std::size_t>(i) < size_marked_.size(); ++i) {
    ppd_->sizes[i].marked = size_marked_[static_cast<std::size_t>(i)];
  }
  // The flags as recorded rather than recomputed: checking every constraint again after each
  // tried choice was half the cost of listing an option's choices.
  std::size_t next = 0;
  ForEachOption(ppd_, [&](ppd_option_t& option) {
    if (next < conflicted_.size()) option.conflicted = conflicted_[next++];
  });
}

namespace {

// libcups converts translation texts to UTF-8 while it reads a PPD, by its own reading of
// LanguageEncoding (case-insensitive, ISO Latin-1 when there is none, unknown names copied
// unchanged). To read them as the PPD's bytes in the exact encoding above, that conversion is
// undone first.
struct CupsTextReading {
  bool converted = false;                  // false: the text holds the PPD's own bytes
  std::optional<pf::TextEncoding> source;  // what libcups converted from, when we can undo it
};

// A null value counts as converted from ISO Latin-1. ISOLatin2 and ISOLatin5 count as converted,
// but with no encoding to take them back into. Any unlisted name counts as left unconverted.
CupsTextReading CupsReadingOf(const char* language_encoding) {
  using pf::TextEncoding;
  if (!language_encoding) return {true, TextEncoding::ISOLatin1};
  struct Known {
    const char* name;
    std::optional<TextEncoding> source;
  };
  static const Known kKnown[] = {
      {"ISOLatin1", TextEncoding::ISOLatin1},   {"WindowsANSI", TextEncoding::WindowsLatin1},
      {"JIS83-RKSJ", TextEncoding::MacJapanese}, {"MacStandard", TextEncoding::MacRoman},
      {"ISOLatin2", std::nullopt},              {"ISOLatin5", std::nullopt},
  };
  for (const Known& k : kKnown) {
    // Compared case-insensitively here, unlike in TextEncodingForLanguageEncoding, so the two
    // readings can differ for the same value.
    if (strcasecmp(language_encoding, k.name) == 0) return {true, k.source};
  }
  return {false, std::nullopt};
}

bool IsAscii(const char* text) {
  for (; *text; ++text) {
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  }
  return true;
}

const char* LanguageEncodingOf(ppd_file_t* ppd) {
  ppd_attr_t* attr = ppd ? ppdFindAttr(ppd, "LanguageEncoding", nullptr) : nullptr;
  return attr ? attr->value : nullptr;
}

}  // namespace

pf::TextEncoding TextEncodingForLanguageEncoding(const char* language_encoding) {
  using pf::TextEncoding;
  // A PPD without LanguageEncoding therefore reads as Mac Roman here, although CupsReadingOf
  // treats it as converted from Latin-1; PPDTextToUTF8 reconciles the two.
  if (!language_encoding) return TextEncoding::MacRoman;
  if (std::strcmp(language_encoding, "ISOLatin1") == 0) return TextEncoding::ISOLatin1;
  if (std::strcmp(language_encoding, "WindowsANSI") == 0) return TextEncoding::WindowsLatin1;
  if (std::strcmp(language_encoding, "JIS83-RKSJ") == 0) return TextEncoding::MacJapanese;
  if (std::strcmp(language_encoding, "UTF-8") == 0 || std::strcmp(language_encoding, "UTF8") == 0) {
    return TextEncoding::UTF8;
  }
  return TextEncoding::MacRoman;
}

pf::TextEncoding PPDTextEncoding(ppd_file_t* ppd) { return TextEncodingForLanguageEncoding(LanguageEncodingOf(ppd)); }

std::optional<std::string> PPDTextToUTF8(ppd_file_t* ppd, const char* text) {
  if (!text) return std::nullopt;
  // Every encoding above reads the ASCII bytes alike, whatever libcups did with them.
  if (IsAscii(text)) return std::string(text);
  const char* language_encoding = LanguageEncodingOf(ppd);
  const pf::TextEncoding wanted = TextEncodingForLanguageEncoding(language_encoding);
  const CupsTextReading reading = CupsReadingOf(language_encoding);
  // libcups left the PPD's own bytes, so they are decoded directly in the wanted encoding.
  if (!reading.converted) return pf::DecodeText(text, wanted);
  // libcups converted from the wanted encoding, as for an exact "ISOLatin1", so its UTF-8 is
  // already the answer.
  if (reading.source == wanted) return std::string(text);
  // ISOLatin2 and ISOLatin5 land here, because their conversion cannot be reversed.
  if (!reading.source) return std::nullopt;
  // The conversion by libcups is undone to recover the PPD's bytes. For "isolatin1", libcups read
  // Latin-1 but the exact comparison wants Mac Roman, so the text is re-encoded to Latin-1 and
  // then decoded as Mac Roman.
  std::optional<std::string> bytes = pf::EncodeText(text, *reading.source);
  if (!bytes) return std::nullopt;
  return pf::DecodeText(*bytes, wanted);
}

namespace {
constexpr int kBlockSize = 40;
}  // namespace

bool CheckPPDFileNameWithStartNo(const char* model_name, const pf::Bundle* bundle, std::int16_t start_number) {
  if (!model_name || !bundle) return false;
  // For start 101, the keys tried are "Model Name101" through "Model Name140".
  for (int n = start_number; n < start_number + kBlockSize; ++n) {
    const std::string key = "Model Name" + std::to_string(n);
    const std::optional<std::string> listed = bundle->LocalizedIfPresent(key);
    // A missing key, or a strings table that returns the key itself, ends the block, since the
    // numbers have no gaps.
    if (!listed || *listed == key) return false;
    if (*listed == model_name) return true;
  }
  return false;
}

std::optional<std::int16_t> FindModelNameBlock(const char* model_name, const pf::Bundle* bundle, bool with_block_801) {
  // The last start, 801, is left out unless with_block_801 is set.
  const std::size_t blocks = with_block_801 ? kModelNameBlockStarts.size() : kModelNameBlockStarts.size() - 1;
  for (std::size_t i = 0; i < blocks; ++i) {
    if (CheckPPDFileNameWithStartNo(model_name, bundle, kModelNameBlockStarts[i])) return kModelNameBlockStarts[i];
  }
  return std::nullopt;
}

namespace {

// Whether choosing `choice` would put its option in conflict with the other marks: marking it
// makes libcups recompute every option's conflict flag.
bool WouldConflict(ppd_file_t* ppd, ppd_option_t* option, ppd_choice_t* choice) {
  // The snapshot is taken before marking, because ppdMarkOption can unmark other options' choices
  // and recompute every conflict flag.
  const PPDMarksSnapshot before(ppd);
  ppdMarkOption(ppd, option->keyword, choice->choice);
  // Read before Restore, because Restore puts the recorded flags back.
  const bool conflicted = option->conflicted != 0;
  before.Restore();
  return conflicted;
}

std::string KeywordText(const char* keyword) {
  // A keyword that is not valid UTF-8 becomes the empty string.
  return pf::DecodeText(keyword, pf::TextEncoding::UTF8).value_or(std::string());
}

}  // namespace

pf::OSStatus GetUIListFromPPDByCUPS(ppd_file_t* ppd, const char* option_keyword, UIList* list,
                                    std::int16_t* count, std::int16_t* marked_index) {
  // Any missing argument is reported the same way as a missing option.
  if (!ppd || !option_keyword || !list || !count || !marked_index) return kNoSuchPPDOption;
  ppd_option_t* option = ppdFindOption(ppd, option_keyword);
  if (!option || option->num_choices <= 0 || !option->choices) return kNoSuchPPDOption;
  // This is tested before anything is appended, so *count stays within int16. For example, at
  // *count 32760 an option with 8 choices is refused, since 32767 − 32760 = 7.
  if (option->num_choices > std::numeric_limits<std::int16_t>::max() - *count) return kNoSuchPPDOption;

  // The conflict flags made current once; each choice tried below puts them back as they are now.
  ppdConflicts(ppd);
  const std::string option_keyword_text = KeywordText(option->keyword);
  const std::string option_text = PPDTextToUTF8(ppd, option->text).value_or(std::string());
  std::optional<std::int16_t> marked;
  UIList entries;
  entries.reserve(static_cast<std::size_t>(option->num_choices));
  for (int i = 0; i < option->num_choices; ++i) {
    ppd_choice_t* choice = &option->choices[i];
    const bool was_marked = choice->marked != 0;
    // The marked choice is not tried again, because its option's flag already reflects it. Every
    // other choice is marked for a moment and the marks are then restored.
    const bool conflicted = was_marked ? option->conflicted != 0 : WouldConflict(ppd, option, choice);
    entries.push_back({option_keyword_text, option_text, KeywordText(choice->choice),
                       PPDTextToUTF8(ppd, choice->text).value_or(std::string()),
                       conflicted ? kConflictTrue : kConflictFalse});
    // If more than one choice reports marked, the last one's index is kept.
    if (was_marked) marked = static_cast<std::int16_t>(i);
  }

  list->insert(list->end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  *count = static_cast<std::int16_t>(*count + option->num_choices);
  // Left untouched when no choice is marked, so the caller's earlier value remains, such as the 0
  // of a fresh PaneOptionState.
  if (marked) *marked_index = *marked;
  return 0;
}

int FindPPDKeyPairsMatch(const UIList& list, std::string_view option_keyword, std::string_view choice_keyword) {
  // The search is capped at INT_MAX, so any index returned fits in an int.
  const std::size_t limit = std::min<std::size_t>(list.size(), std::numeric_limits<int>::max());
  for (std::size_t i = 0; i < limit; ++i) {
    if (list[i][kUIOptionKeyword] == option_keyword && list[i][kUIChoiceKeyword] == choice_keyword) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

const std::string* GetLocalizedOptionStringFromPPD(const UIList& list) {
  // In a list built from one option, every entry carries that option's text, so reading the first
  // entry suffices.
  return list.empty() ? nullptr : &list.front()[kUIOptionText];
}

namespace vantorel {

OSStatus ReadPaneOptions(ppd_file_t* ppd, std::span<const char* const> keywords,
                         const std::function<PaneOptionState&(std::size_t)>& state,
                         const std::function<OptionUse(std::size_t)>& use) {
  // All presence checks run before any marking, so a missing required option returns with the
  // PPD's marks untouched.
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    PaneOptionState& option = state(i);
    option.present = MyCheckPPDKeyByCUPS(ppd, keywords[i]);
    if (use(i) == OptionUse::kRequired && !option.present) return kRequiredOptionMissing;
  }
  // Marked after the presence pass and before any list is built, so each list's marked choice is
  // the PPD default that becomes defaultEntry.
  MarkPPDDefaults(ppd);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    PaneOptionState& option = state(i);
    // Presence-only options and options the PPD lacks get no list.
    if (use(i) == OptionUse::kPresenceOnly || !option.present) continue;
    const OSStatus status = GetUIListFromPPDByCUPS(ppd, keywords[i], &option.list, &option.count, &option.defaultEntry);
    // Stops at the first failure; earlier options keep the lists already built for them.
    if (status != kNoErr) return status;
  }
  return kNoErr;
}

}  // namespace vantorel
