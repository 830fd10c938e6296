/*
 * Parses the deployment configuration text line by line into a Config, loads it from a file
 * through ReadWholeFile, and keeps one process-wide Config that SetDeploymentConfig replaces.
 * Parse stops at the first bad line and reports it by number, never quoting its text. Load puts
 * the path in front of either a read reason or a parse reason. FixedKeySetting reads the fixed-key
 * entry and checks its form, and CheckFixedKeySetting calls it only to get a verdict, then zeroes
 * its own copy.
 */
#include "platform/core/config.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/core/file_io.h"

namespace pf {
namespace {

// All-whitespace input gives an empty view; otherwise the span runs from the first to the last
// non-space, so "  a b \r" gives "a b" and a CRLF line loses its '\r'.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

std::optional<Config> Config::Parse(const std::string& text, std::string* error) {
  Config config;
  std::string_view rest = text;
  // Each round cuts one line off the front; a last line without '\n' is still read, and a trailing
  // '\n' ends the loop because rest becomes empty.
  for (int line_number = 1; !rest.empty(); ++line_number) {
    auto end = rest.find('\n');
    std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Only a '#' at the start of the trimmed line marks a comment; a '#' later in a value stays
    // part of the value.
    if (line.empty() || line.front() == '#') continue;
    // The offending line itself is not quoted: it may hold a secret such as the fixed key.
    auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      SetError(error, "line " + std::to_string(line_number) + ": expected \"key = value\" (no '=')");
      return std::nullopt;
    }
    std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) {
      SetError(error, "line " + std::to_string(line_number) + ": missing key before '='");
      return std::nullopt;
    }
    // A second line for a key is a mistake either way: which one was meant cannot be told.
    if (config.Get(std::string(key))) {
      SetError(error, "line " + std::to_string(line_number) + ": \"" + std::string(key) + "\" is set again");
      return std::nullopt;
    }
    // Only the first '=' splits the line, so "a = b=c" stores "b=c"; an empty value is stored as
    // "", which Get still reports as set.
    config.Set(std::string(key), std::string(Trim(line.substr(equals + 1))));
  }
  return config;
}

std::optional<Config> Config::Load(const std::string& path, std::string* error) {
  std::error_code read_error;
  auto text = ReadWholeFile(path, read_error);
  if (!text) {
    SetError(error, path + ": " + read_error.message());
    return std::nullopt;
  }
  std::string parse_error;
  auto config = Parse(*text, &parse_error);
  if (!config) SetError(error, path + ": " + parse_error);
  return config;
}

std::optional<std::string> Config::Get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

namespace {
Config& MutableDeploymentConfig() {
  // A function-local static is built on first use, so DeploymentConfig returns an empty Config
  // until SetDeploymentConfig runs.
  static Config config;
  return config;
}
}  // namespace

const Config& DeploymentConfig() { return MutableDeploymentConfig(); }

void SetDeploymentConfig(Config config) { MutableDeploymentConfig() = std::move(config); }

bool IsFixedKeyText(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";
  // Exactly 32 characters, each a hex digit of either case; a "0x" prefix or inner spaces make it
  // fail.
  return text.size() == 32 && text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

std::optional<std::string> FixedKeySetting(const Config& config, std::string* error) {
  std::optional<std::string> text = config.Get(kFixedKeySetting);
  if (!text) {
    SetError(error, "fixed-key is not set in the deployment configuration");
    return std::nullopt;
  }
  if (!IsFixedKeyText(*text)) {
    // This copy of the rejected text is overwritten before the optional is released, and the
    // reason given is the fixed message, never the value.
    std::fill(text->begin(), text->end(), '\0');
    SetError(error, kFixedKeyMalformed);
    return std::nullopt;
  }
  return text;
}

bool CheckFixedKeySetting(const Config& config, std::string* error) {
  std::optional<std::string> text = FixedKeySetting(config, error);
  if (!text) return false;
  // The accepted copy is zeroed the same way, so only the verdict leaves this function.
  std::fill(text->begin(), text->end(), '\0');
  return true;
}

}  // namespace pf
