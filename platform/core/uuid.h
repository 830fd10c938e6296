#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// A 16-byte UUID, as the plug-in frame compares and passes them.
struct Uuid {
  std::array<std::uint8_t, 16> bytes{};
  // "BDB091F4-E57F-11D3-B5CC-0050E4603277" (case-insensitive hex); nullopt when malformed.
  static std::optional<Uuid> Parse(std::string_view text);
  std::string ToString() const;  // upper-case, with dashes
  bool operator==(const Uuid&) const = default;
};

}  // namespace pf
