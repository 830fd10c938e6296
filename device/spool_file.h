#pragma once
// The spool files of the SOAP exchange live in a private folder of the user:
// $XDG_RUNTIME_DIR + "/vantorel-mfp" when the session has a runtime folder (no other user can
// create anything there), else $TMPDIR (else /tmp) + "/vantorel-mfp-<uid>"; created 0700 when
// missing and used only when it is a real directory of this user that no one else may enter, so
// no other user can plant, replace or read a reply.
#include <filesystem>
#include <string>

#include "platform/core/unique_fd.h"

namespace device {

std::filesystem::path PrivateSpoolFolderPath();

// With `create`: deletes any old spool file `name` and creates a new empty one; without:
// reopens the existing one. Either way opened for reading and writing. 0 or -errno.
int OpenSpoolFile(const std::string& name, bool create, pf::UniqueFd* file);

// Removes the spool file `name` (a reply is not kept once read). 0 or -errno.
int RemoveSpoolFile(const std::string& name);

}  // namespace device
