#pragma once
// What the entry points share: the check that aborts, and the input as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Aborts with the broken promise named, so that libFuzzer keeps the input as a crash.
void Check(bool ok, const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
