#include "device/fixed_key.h"

#include "device/hex.h"
#include "device/wipe.h"
#include "platform/core/config.h"

namespace device {

FixedKey::FixedKey(std::span<const std::uint8_t, kSize> bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

FixedKey::~FixedKey() { Wipe(bytes_.data(), bytes_.size()); }

std::optional<FixedKey> ParseFixedKey(std::string_view hex, std::string* error) {
  std::optional<std::string> bytes;
  if (hex.size() == 2 * FixedKey::kSize) bytes = ParseHex(hex);
  if (!bytes) {
    // The reason never quotes the value: it may be a real key with a typo.
    if (error) *error = "fixed-key in the deployment configuration is not 32 hexadecimal digits";
    return std::nullopt;
  }
  std::array<std::uint8_t, FixedKey::kSize> raw;
  std::copy(bytes->begin(), bytes->end(), raw.begin());
  Wipe(bytes->data(), bytes->size());
  FixedKey key(raw);
  Wipe(raw.data(), raw.size());
  return key;
}

std::optional<FixedKey> LoadFixedKey(const pf::Config& config, std::string* error) {
  std::optional<std::string> hex = config.Get(std::string(kFixedKeySetting));
  if (!hex) {
    if (error) *error = "fixed-key is not set in the deployment configuration";
    return std::nullopt;
  }
  std::optional<FixedKey> key = ParseFixedKey(*hex, error);
  Wipe(hex->data(), hex->size());
  return key;
}

std::optional<FixedKey> ProcessFixedKey(std::string* error) {
  return LoadFixedKey(pf::DeploymentConfig(), error);
}

}  // namespace device
