/*
 * Stores print-settings values as ASCII text in the ticket's PPD dictionary, either under one key
 * or split into numbered pieces. GetSettingsDictionary finds the ticket through the session and
 * then the dictionary through the ticket. SettingsReader and SettingsWriter prefix each name with
 * kSettingsKeyPrefix and hand the full key to the single-key or piecewise helpers.
 */
#include "framework/settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A piece key is the base key with the decimal piece number appended: "loginName" and 2 give
// "loginName2".
std::string PieceKey(const char* base_key, std::size_t number) { return base_key + std::to_string(number); }

}  // namespace

pf::OSStatus GetTicketFromSession(pf::PMPrintSession session, const std::string& key, pf::PMTicketRef* ticket) {
  std::int32_t number = 0;
  // The session keeps the ticket as a 32-bit number; a null out-parameter or any lookup failure
  // gives kNoPrintSettingsTicket.
  if (!ticket || pf::PMSessionGetDataFromSession(session, key, &number) != pf::kPMNoError) {
    return kNoPrintSettingsTicket;
  }
  *ticket = number;
  return 0;
}

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* key, const char* value) {
  if (!dict || !key || !*key) return;
  // A null or empty value deletes the key instead of storing empty text.
  if (!value || !*value) {
    dict->erase(key);
    return;
  }
  if (!IsAsciiText(value)) return;
  (*dict)[key] = value;
}

void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const std::string& key, const char* value) {
  MyCFDictSetAsciiCStrValue(dict, key.c_str(), value);
}

void MyMultiCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* base_key, const char* value) {
  if (!dict || !base_key || !*base_key || std::strlen(base_key) > kNumberedBaseKeyMaxLength) return;
  // K1 goes first, before any check, so after an empty or non-ASCII value readers see no value at
  // all.
  dict->erase(PieceKey(base_key, 1));
  if (!value || !*value) return;

  const std::string_view text(value);
  // Ceiling division: a 600-character value gives (600 + 253) / 254 = 3 pieces, stored as 254, 254
  // and 92 characters under K1 to K3, after K2 to K4 are cleared.
  const std::size_t pieces = (text.size() + kNumberedPieceLength - 1) / kNumberedPieceLength;
  for (std::size_t i = 2; i <= pieces + 1; ++i) dict->erase(PieceKey(base_key, i));
  // Checked as a whole: storing the leading pieces of a value alone would read back as a
  // shorter, wrong value.
  if (!IsAsciiText(text)) return;
  for (std::size_t i = 1; i <= pieces; ++i) {
    (*dict)[PieceKey(base_key, i)] = std::string(text.substr((i - 1) * kNumberedPieceLength, kNumberedPieceLength));
  }
}

std::optional<std::string> MyMultiCFDictGetAsciiCStrValue(const pf::PPDDictionary* dict, const char* base_key,
                                                          std::size_t max_pieces) {
  if (!dict || !base_key) return std::nullopt;
  std::string joined;
  std::size_t found = 0;
  // Joining stops at the first gap: with K1, K2 and K4 present, only K1 and K2 are read.
  for (; found < max_pieces; ++found) {
    auto it = dict->find(PieceKey(base_key, found + 1));
    if (it == dict->end()) break;
    joined += it->second;
  }
  // A max_pieces of zero also ends here with nullopt.
  if (found == 0) return std::nullopt;
  return joined;
}

namespace vantorel {

pf::OSStatus GetSettingsDictionary(pf::PMPrintSession session, pf::PMTicketRef* ticket, pf::PPDDictionary** ppd) {
  pf::PMTicketRef found = 0;
  const pf::OSStatus status = GetTicketFromSession(session, kPrintSettingsTicketKey, &found);
  if (status != pf::kPMNoError) return status;
  pf::PPDDictionary* dictionary = pf::PMTicketGetPPDDict(found);
  if (!dictionary) return pf::kPMInvalidTicket;
  // Out-parameters are written only on success, and either may be null.
  if (ticket) *ticket = found;
  if (ppd) *ppd = dictionary;
  return pf::kPMNoError;
}

std::string SettingsKey(std::string_view name) {
  std::string key(kSettingsKeyPrefix);
  key += name;
  return key;
}

const std::string* SettingsReader::Find(std::string_view name) const {
  const auto found = ppd_.find(SettingsKey(name));
  return found == ppd_.end() ? nullptr : &found->second;
}

std::optional<std::string> SettingsReader::Get(std::string_view name) const {
  const std::string* value = Find(name);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<bool> SettingsReader::Flag(std::string_view name) const {
  const std::string* value = Find(name);
  if (!value) return std::nullopt;
  // Only the first character counts: "10" is on, while "0" and "" are off.
  return value->starts_with('1');
}

std::optional<long long> SettingsReader::Number(std::string_view name) const {
  const std::string* value = Find(name);
  if (!value) return std::nullopt;
  // strtoll skips leading whitespace and stops at the first non-digit, so "12ab" reads 12 and "ab"
  // reads 0.
  return std::strtoll(value->c_str(), nullptr, 10);
}

void SettingsWriter::Set(std::string_view name, const std::optional<std::string>& value) {
  MyCFDictSetAsciiCStrValue(&ppd_, SettingsKey(name), value ? value->c_str() : nullptr);
}

void SettingsWriter::SetPieces(std::string_view name, const std::optional<std::string>& value) {
  // The 29-character prefix uses part of the 98 characters a base key may have, so names longer
  // than 69 characters store nothing.
  MyMultiCFDictSetAsciiCStrValue(&ppd_, SettingsKey(name).c_str(), value ? value->c_str() : nullptr);
}

// Erases only the single key; the numbered pieces of a SetPieces value stay.
void SettingsWriter::Remove(std::string_view name) { ppd_.erase(SettingsKey(name)); }

}  // namespace vantorel
