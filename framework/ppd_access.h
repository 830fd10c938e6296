#pragma once
// The printer's PPD, as the panes read it.
//
//   UIList, UIListFromPPD, lookups   a PPD option's choices as five-string entries, with conflicts
//   PPDModelName                      the printer's model name
//   option checks, marks snapshot     whether options exist; marks saved and brought back
//   PPD text encoding                 the PPD's language encoding, for its texts
//   supported models                  the talvic bundles' "Model Name%d" list
//   PaneOptionState, ReadPaneOptions  the options a pane shows, read at Initialize
#include <array>
#include <cstdint>
#include <cups/ppd.h>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/status_codes.h"
#include "platform/bundle/bundle.h"
#include "platform/core/text_encoding.h"
#include "platform/printing/print_session.h"

// UI list: the choices of one PPD option, one five-string entry per choice in PPD order.
// Menus, titles and settings of every pane are made from it; writing entry [n] of an option
// means storing the option keyword as key and the choice keyword of entry n as value.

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

// The printer's model name as its PPD states it: the key under which the panes keep their
// remembered values valid.

namespace vantorel {

// The PPD's ModelName as ASCII text; nullopt without a PPD or a model name, or when the name
// is not ASCII.
std::optional<std::string> PPDModelName(const ppd_file_t* ppd);

}  // namespace vantorel

// Whether a printer's PPD offers an option.

// True when libcups finds the option keyword in the PPD (false without a PPD or keyword).
bool MyCheckPPDKeyByCUPS(ppd_file_t* ppd, const char* option_keyword);
// The option's default choice keyword; none without the option.
std::optional<std::string> PPDDefaultChoice(ppd_file_t* ppd, const char* option_keyword);
// Whether the option's marked choice is `choice` (ppdIsMarked).
bool PPDChoiceMarked(ppd_file_t* ppd, const char* option_keyword, const char* choice);
// Marks every option's default choice (ppdMarkDefaults).
void MarkPPDDefaults(ppd_file_t* ppd);

// The marks of a PPD record at one moment, to put back after trying a choice.
// libcups has no call that unmarks a choice, and marking one option can unmark others
// (PageSize and PageRegion, InputSlot and ManualFeed), so re-marking the option's old choice
// alone would not always give the earlier marks back.

class PPDMarksSnapshot {
 public:
  explicit PPDMarksSnapshot(ppd_file_t* ppd);
  // Makes exactly the recorded choices (and page sizes) marked again, with the options'
  // conflict flags as they were.
  void Restore() const;

 private:
  ppd_file_t* ppd_;
  std::vector<ppd_choice_t*> marked_;
  std::vector<char> size_marked_;
  std::vector<char> conflicted_;  // every option's flag, in group order
};

// The encoding of a PPD's translation texts (option and choice texts), named by its
// LanguageEncoding value and compared exactly, case included:
//   "ISOLatin1" ISO Latin-1, "WindowsANSI" Windows Latin-1, "JIS83-RKSJ" Mac Japanese,
//   "UTF-8" or "UTF8" UTF-8, anything else or none Mac Roman.

pf::TextEncoding TextEncodingForLanguageEncoding(const char* language_encoding);
pf::TextEncoding PPDTextEncoding(ppd_file_t* ppd);

// One translation text of `ppd` as UTF-8, read in PPDTextEncoding(ppd); nullopt when the
// text is not valid in that encoding, and for non-ASCII texts of an "ISOLatin2" or "ISOLatin5"
// PPD, whose bytes libcups has already turned into characters that cannot be taken back.
std::optional<std::string> PPDTextToUTF8(ppd_file_t* ppd, const char* text);

// The supported-model check of the talvic panes: a bundle lists the models it supports in its
// default strings table under "Model Name<n>", in blocks of at most 40 numbers without gaps
// starting at 1, 101, 201, ... 701 (and 801 for the Color pane).

inline constexpr std::array<std::int16_t, 9> kModelNameBlockStarts = {1, 101, 201, 301, 401, 501, 601, 701, 801};

// True when the block starting at `start_number` lists `model_name` (exact comparison). The block
// ends at the first number without an entry (or whose text is the key itself), or after 40 keys.
// False for a null model name or bundle.
bool CheckPPDFileNameWithStartNo(const char* model_name, const pf::Bundle* bundle, std::int16_t start_number);

// The start number of the first block that lists the model: blocks 1 to 701, and 801 when
// `with_block_801`; nullopt when none does.
std::optional<std::int16_t> FindModelNameBlock(const char* model_name, const pf::Bundle* bundle,
                                               bool with_block_801 = false);

// Turns one PPD option into a UI list: one entry per choice with its conflict state.

// Appends one entry per choice of `option_keyword` to *list, in PPD order, adds their number to
// *count (a running total over calls) and sets *marked_index to the position, within this
// option, of its marked choice (left as it was when none is marked). Option and choice texts are
// read in the PPD's language encoding; a text that cannot be read becomes "". A choice is
// "ConflictTrue" when marking it would conflict with the current marks; the marked choice
// shows the option's current conflict flag. The PPD's marks are the same afterwards.
// Returns 0, or kNoSuchPPDOption (list and counts untouched) when there is no PPD or list, the
// option is missing or has no choices, or the count would pass 32767.
pf::OSStatus GetUIListFromPPDByCUPS(ppd_file_t* ppd, const char* option_keyword, UIList* list,
                                    std::int16_t* count, std::int16_t* marked_index);

// Looking things up in a UI list.

// Index of the first entry whose option keyword and choice keyword both equal the given ones
// (exact comparison), or -1.
int FindPPDKeyPairsMatch(const UIList& list, std::string_view option_keyword, std::string_view choice_keyword);

// The option text of the first entry (owned by the list), or nullptr for an empty list.
const std::string* GetLocalizedOptionStringFromPPD(const UIList& list);

// The PPD options a pane shows, read once at Initialize: whether the PPD offers each, and the UI
// list of each the pane lists, built with the PPD's default choices marked, so that the default
// entry and the conflicts are those of a job with nothing chosen yet.

namespace vantorel {

struct PaneOptionState {
  bool present = false;           // the PPD offers the option
  UIList list;                    // empty unless listed
  std::int16_t count = 0;         // entries
  std::int16_t defaultEntry = 0;  // the PPD's default choice
};

// How a pane uses one of its options.
enum class OptionUse : std::uint8_t {
  kPresenceOnly,  // only whether the PPD has it
  kOptional,      // listed when the PPD has it
  kRequired,      // listed; the pane cannot serve a printer without it
};

// For each keyword, in order: its presence into `state(i)`, and kRequiredOptionMissing as soon as
// a required one is missing (nothing is marked then). Then the PPD's defaults are marked and every
// listed option the PPD has gets its list; the first failure of building one, else 0.
OSStatus ReadPaneOptions(ppd_file_t* ppd, std::span<const char* const> keywords,
                         const std::function<PaneOptionState&(std::size_t)>& state,
                         const std::function<OptionUse(std::size_t)>& use);

// The same for an array of a pane's own option records (derived from PaneOptionState).
template <class State, std::size_t N>
OSStatus ReadPaneOptions(ppd_file_t* ppd, const std::array<const char*, N>& keywords, std::array<State, N>& states,
                         const std::function<OptionUse(std::size_t)>& use) {
  return ReadPaneOptions(
      ppd, keywords, [&](std::size_t i) -> PaneOptionState& { return states[i]; }, use);
}

}  // namespace vantorel
