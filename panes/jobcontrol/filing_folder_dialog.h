#pragma once
// The document filing folder dialog ("Stored to" in the nib "JobControl"), opened by the
// folder button (120): it lists the device's folders, fetches the list from the device and
// takes the folder pass code.
#include <string>

#include "panes/jobcontrol/job_control_context.h"

namespace vantorel::jobcontrol {

inline constexpr char kFolderDialogWindowName[] = "Stored to";
inline constexpr pf::OSType kFolderDialogSignature = pf::FourCC("psj1");
inline constexpr char kMainFolderText[] = "Main Folder";
inline constexpr char kFolderFetchFailedMessage[] = "Could not retrieve Folder Names.";

// 0 when the dialog exists.
pf::OSStatus CreateFilingFolderDialog(JobControlContext* context);
// Runs the dialog modally; returns when it closes.
void ShowFilingFolderDialog(JobControlContext* context);
void DisposeFilingFolderDialog(JobControlContext* context);

// The device's folder list reply; true when the folder list was replaced.
bool ConvertPList(JobControlContext* context, std::string reply);
// The end of a folder list fetch, with its success.
void FolderFetchEnded(JobControlContext* context, bool success);

}  // namespace vantorel::jobcontrol
