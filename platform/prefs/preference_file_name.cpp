/*
 * Builds a preference file name by copying safe bytes and writing every other byte as %XX. For
 * example, "a/b" gives "a%2Fb.plist" and ".." gives "%2E..plist". Because '%' is escaped as %25
 * too, different domains always give different names.
 */
#include "platform/prefs/preference_file_name.h"

namespace pf {
namespace {

bool KeptAsIs(char c, bool first) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c == '_' || c == '-') return true;
  return c == '.' && !first;
}

}  // namespace

std::string PreferenceFileName(std::string_view domain) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  // The extra 6 bytes are for ".plist".
  name.reserve(domain.size() + 6);
  for (std::size_t i = 0; i < domain.size(); ++i) {
    const char c = domain[i];
    if (KeptAsIs(c, i == 0)) {
      name += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      name += '%';
      name += kHex[byte >> 4];
      name += kHex[byte & 0x0F];
    }
  }
  return name + ".plist";
}

}  // namespace pf
