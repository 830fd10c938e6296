#pragma once
// The print settings, where every pane reads and writes its keys.
//
//   PaneSettings                 what one Sync works on: session, ticket, PPD dictionary
//   GetTicketFromSession, GetSettingsDictionary   finding them
//   SettingsKey                  "vantorel.print.PrintSettings." + a pane's name for a key
//   SettingsReader, SettingsWriter   a pane's keys by name, both directions
//   ChoiceMap                    a control's choice <-> the text the settings hold, one table for both
//   MyCFDictSetAsciiCStrValue, MyMulti...   ASCII values and numbered pieces, by full key
//
// Values travel with the job as ASCII text, so a value holding any byte above 127 is never
// stored. Long values are split into pieces of 254 characters under the base key followed by
// 1, 2, 3 ...; a reader joins them from 1 upwards until the first missing key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "framework/status_codes.h"
#include "platform/printing/print_session.h"

// ---- the ticket and its dictionary ----

inline constexpr const char* kPrintSettingsTicketKey = "PMPrintSettingsTicket";

// 0 with *ticket set, or kNoPrintSettingsTicket when the session has no data under `key`.
pf::OSStatus GetTicketFromSession(pf::PMPrintSession session, const std::string& key, pf::PMTicketRef* ticket);

// ---- values by full key ----

bool IsAsciiText(std::string_view text);

// A non-empty ASCII value replaces whatever `key` held; a null or empty value removes the key.
// Nothing happens without a dictionary, with a null or empty key, or for a non-ASCII value.
void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* key, const char* value);
void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const std::string& key, const char* value);

constexpr std::size_t kNumberedPieceLength = 254;
constexpr std::size_t kNumberedBaseKeyMaxLength = 98;

// Removes K1 and, for a value of n pieces, K2 to K(n+1), then stores the pieces. So a value that
// shrinks loses its old last piece, an empty or null value removes only K1, and pieces beyond
// K(n+1) of an older, longer value stay behind where no reader looks. Does nothing without a
// dictionary or with a null, empty or over-long base key; a non-ASCII value stores no piece.
void MyMultiCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* base_key, const char* value);

// The pieces under `base_key` joined, at most `max_pieces` of them; nullopt when K1 is missing.
std::optional<std::string> MyMultiCFDictGetAsciiCStrValue(
    const pf::PPDDictionary* dict, const char* base_key,
    std::size_t max_pieces = std::numeric_limits<std::size_t>::max());

namespace vantorel {

// The print-settings ticket and its PPD dictionary. kNoPrintSettingsTicket (-30891) when the
// session has no ticket, kPMInvalidTicket when the ticket has no dictionary; 0 otherwise.
pf::OSStatus GetSettingsDictionary(pf::PMPrintSession session, pf::PMTicketRef* ticket, pf::PPDDictionary** ppd);

// What one Sync works on; all of it belongs to the host.
struct PaneSettings {
  pf::PrintSession& session;
  pf::PMTicketRef ticket;
  pf::PPDDictionary& ppd;
};

// ---- a pane's keys by name ----

inline constexpr std::string_view kSettingsKeyPrefix = "vantorel.print.PrintSettings.";

// "vantorel.print.PrintSettings." + name.
std::string SettingsKey(std::string_view name);

// A control's choice and the text the settings hold for it, one table read both ways.
struct ChoiceText {
  std::int32_t choice;
  std::string_view text;
};

template <std::size_t N>
class ChoiceMap {
 public:
  constexpr explicit ChoiceMap(std::array<ChoiceText, N> entries) : entries_(entries) {}

  constexpr std::optional<std::int32_t> ChoiceOf(std::string_view text) const {
    for (const ChoiceText& entry : entries_)
      if (entry.text == text) return entry.choice;
    return std::nullopt;
  }
  constexpr std::optional<std::string_view> TextOf(std::int32_t choice) const {
    for (const ChoiceText& entry : entries_)
      if (entry.choice == choice) return entry.text;
    return std::nullopt;
  }

 private:
  std::array<ChoiceText, N> entries_;
};

class SettingsReader {
 public:
  explicit SettingsReader(const pf::PPDDictionary& ppd) : ppd_(ppd) {}

  // The value of the pane's key `name`; null when missing. Owned by the dictionary.
  const std::string* Find(std::string_view name) const;
  std::optional<std::string> Get(std::string_view name) const;
  // A flag: a value beginning with "1" is on, any other off; none when the key is missing.
  std::optional<bool> Flag(std::string_view name) const;
  // The value's leading decimal number, as the device wrote it ("%d"): 0 without one; none
  // when the key is missing.
  std::optional<long long> Number(std::string_view name) const;

 private:
  const pf::PPDDictionary& ppd_;
};

class SettingsWriter {
 public:
  explicit SettingsWriter(pf::PPDDictionary& ppd) : ppd_(ppd) {}

  // An empty or missing value removes the key; a non-ASCII value leaves it as it was.
  void Set(std::string_view name, const std::optional<std::string>& value);
  void SetFlag(std::string_view name, bool on) { Set(name, std::string(on ? "1" : "0")); }
  // The value in numbered pieces under the key.
  void SetPieces(std::string_view name, const std::optional<std::string>& value);
  void Remove(std::string_view name);

  pf::PPDDictionary& ppd() { return ppd_; }

 private:
  pf::PPDDictionary& ppd_;
};

}  // namespace vantorel
