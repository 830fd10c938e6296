#pragma once
// The fixed AES-128 key shared with the device side. It is a deployment setting
// ("fixed-key = " followed by 32 hexadecimal digits in the deployment configuration),
// never a constant in the source. Callers hold a FixedKey only while they use it;
// its bytes are wiped when it goes away, and no error text ever contains them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pf {
class Config;
}

namespace device {

class FixedKey {
 public:
  static constexpr std::size_t kSize = 16;

  explicit FixedKey(std::span<const std::uint8_t, kSize> bytes);
  FixedKey(const FixedKey&) = default;
  FixedKey& operator=(const FixedKey&) = default;
  ~FixedKey();

  std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

// 32 hexadecimal digits (either case) -> key; nullopt with a one-line reason otherwise.
std::optional<FixedKey> ParseFixedKey(std::string_view hex, std::string* error);

// The key from a configuration; nullopt with a reason when it is missing or malformed.
std::optional<FixedKey> LoadFixedKey(const pf::Config& config, std::string* error);

// The key of this process, read from the deployment configuration at each call so that no
// copy outlives its use. The encoders call it for every value and write nothing when it is
// absent (the host reports a bad setting once, through pf::CheckFixedKeySetting).
std::optional<FixedKey> ProcessFixedKey(std::string* error = nullptr);

}  // namespace device
