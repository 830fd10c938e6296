#pragma once
// The printer's model name as its PPD states it: the key under which the panes keep their
// remembered values valid.
#include <optional>
#include <string>

#include <cups/ppd.h>

namespace vantorel {

// The PPD's ModelName as ASCII text; nullopt without a PPD or a model name, or when the name
// is not ASCII.
std::optional<std::string> PPDModelName(const ppd_file_t* ppd);

}  // namespace vantorel
