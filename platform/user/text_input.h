#pragma once
// The language of the current text input source (keyboard layout or input method).
#include <string>
#include <string_view>

namespace pf {

// A lower-case ISO 639 language code such as "en" or "ja": the deployment configuration's
// "text-input-language" when set, else the language of the locale that decides the messages
// (LC_ALL, else LC_MESSAGES, else LANG); "en" when none says.
std::string CurrentTextInputLanguage();

// The language part of a setting or locale name: "ja_JP.UTF-8" -> "ja", "JA" -> "ja";
// "C" and "POSIX" -> "en"; empty for an empty name.
std::string TextInputLanguageFromName(std::string_view name);

}  // namespace pf
