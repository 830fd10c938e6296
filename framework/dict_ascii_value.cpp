/*
 * Checks values for ASCII and stores or removes them under a key of the settings' PPD dictionary.
 */
#include "framework/dict_ascii_value.h"

#include <algorithm>

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const char* key, const char* value) {
  if (!dict || !key || !*key) return;
  if (!value || !*value) {
    dict->erase(key);
    return;
  }
  // A non-ASCII value leaves any earlier value under the key in place.
  if (!IsAsciiText(value)) return;
  (*dict)[key] = value;
}

void MyCFDictSetAsciiCStrValue(pf::PPDDictionary* dict, const std::string& key, const char* value) {
  MyCFDictSetAsciiCStrValue(dict, key.c_str(), value);
}
