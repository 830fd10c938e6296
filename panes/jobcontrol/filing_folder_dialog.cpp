// The filing folder dialog is not built yet: the folder button opens nothing, and a folder list
// reply changes nothing.
#include "panes/jobcontrol/filing_folder_dialog.h"

namespace vantorel::jobcontrol {

pf::OSStatus CreateFilingFolderDialog(JobControlContext* context) {
  return context ? pf::kIBCarbonRuntimeCantFindObject : pf::paramErr;
}

void ShowFilingFolderDialog(JobControlContext*) {}

void DisposeFilingFolderDialog(JobControlContext*) {}

bool ConvertPList(JobControlContext*, std::string) { return false; }

void FolderFetchEnded(JobControlContext*, bool) {}

}  // namespace vantorel::jobcontrol
