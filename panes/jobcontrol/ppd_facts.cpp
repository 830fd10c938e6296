#include "panes/jobcontrol/ppd_facts.h"

#include <cstring>

#include "framework/dict_ascii_value.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace vantorel::jobcontrol {

bool HardDiskNotInstalled(ppd_file_t* ppd) {
  if (!ppd) return false;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "Option8");
  return marked && std::strcmp(marked->choice, "NotInstalled") == 0;
}

std::optional<std::string> PPDModelName(ppd_file_t* ppd) {
  if (!ppd || !ppd->modelname || !IsAsciiText(ppd->modelname)) return std::nullopt;
  return std::string(ppd->modelname);
}

}  // namespace vantorel::jobcontrol
