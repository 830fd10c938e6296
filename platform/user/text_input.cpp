/*
 * Works out a lower-case language code by trying the deployment configuration, then LC_ALL,
 * LC_MESSAGES and LANG in that order. Each name is cut down to its language part, and the first
 * source that gives a non-empty language wins.
 */
#include "platform/user/text_input.h"

#include <cstdlib>

#include "platform/core/config.h"

namespace pf {

std::string TextInputLanguageFromName(std::string_view name) {
  // The cut also stops at '@' and '-', so "en-GB" gives "en" and "de@euro" gives "de".
  std::string_view language = name.substr(0, name.find_first_of("_.@-"));
  if (language == "C" || language == "POSIX") return "en";
  std::string lower;
  for (char c : language) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

std::string CurrentTextInputLanguage() {
  if (auto configured = DeploymentConfig().Get("text-input-language")) {
    std::string language = TextInputLanguageFromName(*configured);
    // A configured value that gives an empty language falls through to the locale variables.
    if (!language.empty()) return language;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      std::string language = TextInputLanguageFromName(value);
      if (!language.empty()) return language;
    }
  }
  return "en";
}

}  // namespace pf
