#pragma once
// The folder dialog's list (105): the main folder (item 5000) and the folder list's entries
// (5001 + i), one column 'file'. The list's control reference is the pane's context.
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

inline constexpr pf::DataBrowserPropertyID kFileColumnProperty = pf::FourCC("file");

// Installs MyGetSetItemData and MyItemNotification on the list.
pf::OSStatus InstallDataBrowserCallbacks(pf::ControlRef list);

// A cell: the main folder's localised name; a folder's name, with the locked icon when it needs
// a pass code; nothing for an entry that is not a folder. Setting a value is not supported.
pf::OSStatus MyGetSetItemData(pf::ControlRef list, pf::DataBrowserItemID item, pf::DataBrowserPropertyID property,
                              pf::DataBrowserItemDataRef item_data, bool set_value);
// A selected item becomes the selected folder item and sets whether the pass code can be
// typed: never for the main folder, for an entry when it needs one. An entry without a name
// or pass code flag is not taken.
void MyItemNotification(pf::ControlRef list, pf::DataBrowserItemID item, pf::DataBrowserItemNotification message);

// Refills the list: the main folder and one item per folder list entry.
void MySetDataBrowser(JobControlContext* context);
// Selects the selected folder item in the list, or the main folder when the list does not hold it.
void ShowSelectedFolder(JobControlContext& context);

}  // namespace vantorel::jobcontrol
