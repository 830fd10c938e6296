#pragma once
// The spool files of the SOAP exchange live in a private folder of the user:
// $TMPDIR (else /tmp) + "/vantorel-mfp-<uid>", created 0700 when missing and used only when it
// is a real directory of this user that no one else may enter, so no other user can plant,
// replace or read a reply.
#include <filesystem>
#include <string>

#include "platform/core/unique_fd.h"

namespace device {

std::filesystem::path PrivateSpoolFolderPath();

// With `create`: deletes any old spool file `name` and creates a new empty one; without:
// reopens the existing one. Either way opened for reading and writing. 0 or -errno.
int OpenSpoolFile(const std::string& name, bool create, pf::UniqueFd* file);

}  // namespace device
