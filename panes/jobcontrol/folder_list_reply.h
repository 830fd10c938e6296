#pragma once
// Reading the device's folder list reply into the pane's folder list.
//
// The response element is found by taking the last child three times from the document (the
// root element, its last child, that element's last child). Among its children, "result-code"
// says "ok" on success, and "files" holds one child element per file entry, whose "name",
// "password" and "dir" carry the folder's name, "true" when a pass code is needed and "true"
// for a folder. Names and the words "ok" and "true" compare ignoring case.
//
// A file entry that lacks one of them holds:
//   - no "password" or no "dir" element: false (no pass code; not a folder, so the dialog lists
//     it as an empty row);
//   - no "name" element, or one without text: no "name" key; the dialog lists it as an empty row
//     and never makes it the chosen folder, so nothing nameless reaches the print settings.
// An entry always has "password", "dir" and "add" (false).
//
// The list is kept in the user's preferences and shown whole in the dialog, so one reply adds at
// most kMaxDeviceFolders entries, and an entry whose name is longer than kMaxFolderNameBytes
// (no device name is) is left out: cutting it would name another folder.
#include <string>

#include "device/soap_reply.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

inline constexpr std::size_t kMaxDeviceFolders = 1000;
inline constexpr std::size_t kMaxFolderNameBytes = 255;

// A reply node's last child node; nullptr without a node or children.
const device::ReplyNode* MyGetChild(const device::ReplyNode* node);

// Takes the reply's bytes. True when the folder list was replaced: the entries the user added
// before the first one that came from the device stay, the device's entries are replaced by the
// reply's. False, with the list left as it was, for a reply that does not parse, a "result-code"
// other than "ok", or a reply without "files".
bool ConvertPList(JobControlContext* context, std::string reply);

}  // namespace vantorel::jobcontrol
