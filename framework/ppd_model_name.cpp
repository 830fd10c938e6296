/*
 * Gives the PPD's ModelName only when it is present and pure ASCII.
 */
#include "framework/ppd_model_name.h"

#include "framework/settings.h"

namespace vantorel {

std::optional<std::string> PPDModelName(const ppd_file_t* ppd) {
  if (!ppd || !ppd->modelname || !IsAsciiText(ppd->modelname)) return std::nullopt;
  return std::string(ppd->modelname);
}

}  // namespace vantorel
