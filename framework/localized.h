#pragma once
// A pane's localised texts: looked up in its bundle's default strings table with the English
// text as key, the key itself standing in when there is no entry or no bundle.
#include <string>
#include <string_view>

#include "platform/bundle/bundle.h"

namespace vantorel {

// The bundle's string for `key`; `key` itself without a bundle or an entry. Header-only, so that
// the device services, which do not link the framework, look texts up the same way.
inline std::string Localized(const pf::Bundle* bundle, std::string_view key) {
  std::string text(key);
  return bundle ? bundle->Localized(text) : text;
}

}  // namespace vantorel
