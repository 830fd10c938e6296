#pragma once
// The document filing folder dialog ("Stored to" in the nib "JobControl"), opened by the folder
// button (120): it lists the main folder and the device's folders, fetches the folder list from
// the device at a typed address (command 'updt'), and takes the folder's pass code. The chosen
// folder is the selected folder item that Sync writes; OK keeps the pass code, its lock and the
// address and remembers the folder list, Cancel brings back the folder chosen before.
// The folder button opens it, runs it and disposes of it.
#include <cstddef>
#include <cstdint>

#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

inline constexpr char kFolderDialogWindowName[] = "Stored to";
inline constexpr pf::OSType kFolderDialogSignature = pf::FourCC("psj1");
inline constexpr char kMainFolderText[] = "Main Folder";
inline constexpr char kFolderFetchFailedMessage[] = "Could not retrieve Folder Names.";
inline constexpr std::uint32_t kUpdateFolderListCommand = pf::FourCC("updt");
inline constexpr std::size_t kAddressMaxBytes = 255;

// The dialog itself is the context's FilingFolderDialog (job_control_pane.h): Create, Run
// (centred on the print dialog, modal, returns when it closes) and Dispose.

// The end of a folder list fetch, with its success. Only while the dialog is the front window:
// the update button comes back, the progress indicator goes, and the list is refilled or the
// alert "Could not retrieve Folder Names." shown. A closed dialog is left alone.
void FolderFetchEnded(JobControlContext* context, bool success);

// ---- handlers, each with the pane's context as user data ----
// (The window's commands 'ok  ', 'not!' and 'updt' are a table of the dialog's own.)
// The pass code field (505) takes digits only, at most 8, nothing while its lock is on, no paste.
pf::OSStatus folderPassEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
// The pass code lock (507) redraws its icon.
pf::OSStatus folderPassButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace vantorel::jobcontrol
