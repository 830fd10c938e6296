/*
 * Builds a FixedKey from 32-digit hex text and wipes every intermediate copy of the key.
 * ProcessFixedKey reads the deployment configuration, LoadFixedKey fetches the setting's text from
 * it, and ParseFixedKey checks and decodes that text. Each step returns nullopt with the reason
 * left in *error.
 */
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
  if (pf::IsFixedKeyText(hex)) bytes = ParseHex(hex);
  if (!bytes) {
    // Gives the same fixed reason for any bad text, so the error never holds the key's digits.
    if (error) *error = pf::kFixedKeyMalformed;
    return std::nullopt;
  }
  std::array<std::uint8_t, FixedKey::kSize> raw;
  std::copy(bytes->begin(), bytes->end(), raw.begin());
  // The decoded string and then the raw array are wiped as soon as the key holds the bytes.
  Wipe(bytes->data(), bytes->size());
  FixedKey key(raw);
  Wipe(raw.data(), raw.size());
  return key;
}

std::optional<FixedKey> LoadFixedKey(const pf::Config& config, std::string* error) {
  std::optional<std::string> hex = pf::FixedKeySetting(config, error);
  if (!hex) return std::nullopt;
  std::optional<FixedKey> key = ParseFixedKey(*hex, error);
  // The setting text is wiped whether or not it parsed.
  Wipe(hex->data(), hex->size());
  return key;
}

std::optional<FixedKey> ProcessFixedKey(std::string* error) {
  return LoadFixedKey(pf::DeploymentConfig(), error);
}

}  // namespace device
