/*
 * Stores a long value as numbered pieces under one base key and joins them back. Both sides build
 * piece keys with PieceKey, so "Name" and 3 give "Name3".
 */
#include "framework/dict_numbered_value.h"

#include <cstring>
#include <string_view>

#include "framework/dict_ascii_value.h"

namespace {

std::string PieceKey(const char* base_key, std::size_t number) { return base_key + std::to_string(number); }

}  // namespace

void MyMultiCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* base_key, const char* value) {
  if (!dict || !base_key || !*base_key || std::strlen(base_key) > kNumberedBaseKeyMaxLength) return;
  dict->erase(PieceKey(base_key, 1));
  if (!value || !*value) return;

  const std::string_view text(value);
  // Rounds up: a 600-character value gives (600 + 253) / 254 = 3 pieces of 254, 254 and 92
  // characters.
  const std::size_t pieces = (text.size() + kNumberedPieceLength - 1) / kNumberedPieceLength;
  // Runs before the ASCII check, so a refused value leaves no piece at all and a reader gets
  // nullopt.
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
  // Stops at the first gap, so later pieces are never read; max_pieces 0 reads nothing and gives
  // nullopt.
  for (; found < max_pieces; ++found) {
    auto it = dict->find(PieceKey(base_key, found + 1));
    if (it == dict->end()) break;
    joined += it->second;
  }
  if (found == 0) return std::nullopt;
  return joined;
}
