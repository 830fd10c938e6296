#pragma once
// The printer socket is owned as any descriptor is: certverify links no platform library, but
// that class lives wholly in its header.
#include "platform/core/unique_fd.h"

namespace certverify {

using pf::UniqueFd;

}  // namespace certverify
