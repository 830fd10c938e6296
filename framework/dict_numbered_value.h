#pragma once
// Long values in the PPD dictionary of the print settings: split into pieces of 254 characters
// under the base key followed by 1, 2, 3 ... ("%s%d"), the last piece holding the remainder.
// A reader joins the pieces from 1 upwards until the first missing key.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "platform/printing/print_session.h"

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
