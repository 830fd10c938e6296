#pragma once
// The spool files of the SOAP exchange live in a private folder of the user:
// $XDG_RUNTIME_DIR + "/vantorel-mfp" when the session has a runtime folder (no other user can
// create anything there), else $TMPDIR (else /tmp) + "/vantorel-mfp-<uid>"; created 0700 when
// missing and used only when it is a real directory of this user that no one else may enter, so
// no other user can plant, replace or read a reply.
//
// Every exchange spools to a file of its own, named after the pane's spool file name with the
// process number and a count ("zyxwv-4711-0"), and reads its reply back through the descriptor
// it wrote: two print dialogs of one user that ask their devices at the same time never share,
// replace or remove each other's reply.
#include <filesystem>
#include <string>

#include "platform/core/unique_fd.h"

namespace device {

std::filesystem::path PrivateSpoolFolderPath();

// Creates a new empty spool file "<prefix>-<pid>-<count>" (mode 0600) and opens it for reading and
// writing; *name gets its name. 0 or -errno.
int CreateUniqueSpoolFile(const std::string& prefix, pf::UniqueFd* file, std::string* name);

// Reopens the existing spool file `name` for reading and writing. 0 or -errno.
int OpenSpoolFile(const std::string& name, pf::UniqueFd* file);

// Removes the spool file `name` (a reply is not kept once read). 0 or -errno.
int RemoveSpoolFile(const std::string& name);

}  // namespace device
