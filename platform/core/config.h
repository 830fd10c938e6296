#pragma once
// The deployment configuration: one file of "key = value" lines; '#' starts a comment line;
// blank lines are ignored; whitespace around key and value is trimmed; a key set on two lines is
// an error (which value was meant cannot be told).
// Keys in use: fixed-key, system-encoding, text-input-language, prefs-root, certverify-program,
// certverify-time-limit (see README).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class Config {
 public:
  // Reads the file; on failure returns nullopt and puts a one-line reason (with the line number
  // for a malformed line) into *error.
  static std::optional<Config> Load(const std::string& path, std::string* error);
  static std::optional<Config> Parse(const std::string& text, std::string* error);
  std::optional<std::string> Get(const std::string& key) const;
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// The configuration of this process, set by the host at start (empty until then).
const Config& DeploymentConfig();
void SetDeploymentConfig(Config config);

// The fixed key of the credential forms is the one secret setting: "fixed-key = " followed by 32
// hexadecimal digits. The device layer decodes it (device/fixed_key.h); the host only checks it.
// Reasons never quote the value: it may be a real key with a typo.
inline constexpr char kFixedKeySetting[] = "fixed-key";
inline constexpr char kFixedKeyMalformed[] = "fixed-key in the deployment configuration is not 32 hexadecimal digits";
bool IsFixedKeyText(std::string_view text);
// The setting's text; nullopt with a one-line reason when it is missing or malformed.
std::optional<std::string> FixedKeySetting(const Config& config, std::string* error);
// Whether the setting is usable, without keeping a copy of it.
bool CheckFixedKeySetting(const Config& config, std::string* error);

}  // namespace pf
