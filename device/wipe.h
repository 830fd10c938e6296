#pragma once
// Overwrites a secret's bytes (a PIN, a pass code, the fixed key) in a way the compiler does not
// drop as a dead store.
#include <string.h>

#include <cstddef>

namespace device {

inline void Wipe(void* bytes, std::size_t length) { explicit_bzero(bytes, length); }

}  // namespace device
