#include "panes/jobcontrol/hard_disk_option.h"

#include <cstring>

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace vantorel::jobcontrol {

bool HardDiskNotInstalled(ppd_file_t* ppd) {
  if (!ppd) return false;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "Option8");
  return marked && std::strcmp(marked->choice, "NotInstalled") == 0;
}

}  // namespace vantorel::jobcontrol
