#pragma once
// Finding a control among a group's own sub-controls by the number of its ControlID.
#include <cstdint>

#include "platform/toolkit/toolkit.h"

namespace vantorel {

// The first direct sub-control of `group` whose ControlID number is `number`, whatever its
// signature. errUnknownControl when none has it; paramErr without a group or output.
pf::OSStatus FindSubControlByNumber(pf::ControlRef group, std::int32_t number, pf::ControlRef* out);

}  // namespace vantorel
