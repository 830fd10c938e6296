/*
 * Builds device scenarios from JSON, and folders and units from colon-separated specs.
 * ScenarioFromJson starts from a default Scenario and applies each top-level key in turn. An
 * unknown key, a wrong type or an out-of-range number throws invalid_argument. That error and any
 * JSON parse error come back as the error text with nullopt. Null clears the optional fields.
 * FolderFromSpec and UnitFromSpec split their spec on ':' and check the parts.
 */
#include "tools/mfp-device/device_scenario.h"

#include <nlohmann/json.hpp>

namespace mfpdevice {
namespace {

using nlohmann::json;

// "a::b" gives "a", "", "b", and empty text gives one empty part. So parts[0] always exists, which
// FolderFromSpec relies on.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Reads a non-negative whole number that fits an int (delays, statuses).
int ReadCount(const json& value, const char* key) {
  // The upper bound of 1000000000 keeps the value within int before the cast. A fractional or
  // negative number is rejected.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000000) {
    throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number from 0");
  }
  return static_cast<int>(value.get<long long>());
}

std::string ReadText(const json& value, const char* key) {
  if (!value.is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be text");
  return value.get<std::string>();
}

bool ReadFlag(const json& value, const char* key) {
  if (!value.is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
  return value.get<bool>();
}

Folder ReadFolder(const json& entry) {
  if (!entry.is_object()) throw std::invalid_argument("each folder must be an object");
  Folder folder;
  // Only the keys present are set, and an unknown key rejects the whole scenario.
  for (const auto& [key, value] : entry.items()) {
    if (key == "name") folder.name = ReadText(value, "name");
    else if (key == "password") folder.password = ReadFlag(value, "password");
    else if (key == "dir") folder.dir = ReadFlag(value, "dir");
    else throw std::invalid_argument("unknown folder key \"" + key + "\"");
  }
  return folder;
}

Unit ReadUnit(const json& entry) {
  if (!entry.is_object()) throw std::invalid_argument("each unit must be an object");
  Unit unit;
  for (const auto& [key, value] : entry.items()) {
    if (key == "device-id") unit.deviceId = ReadText(value, "device-id");
    else if (key == "name") unit.name = ReadText(value, "name");
    else if (key == "status") unit.status = ReadText(value, "status");
    else throw std::invalid_argument("unknown unit key \"" + key + "\"");
  }
  return unit;
}

void ApplyKey(Scenario& scenario, const std::string& key, const json& value) {
  if (key == "result-code") {
    scenario.resultCode = value.is_null() ? std::nullopt : std::optional(ReadText(value, "result-code"));
  } else if (key == "folders") {
    if (value.is_null()) {
      // Null resets folders, so the ListFiles reply then omits its files element.
      scenario.folders.reset();
      return;
    }
    if (!value.is_array()) throw std::invalid_argument("\"folders\" must be a list or null");
    std::vector<Folder> folders;
    for (const auto& entry : value) folders.push_back(ReadFolder(entry));
    scenario.folders = std::move(folders);
  } else if (key == "units") {
    if (!value.is_array()) throw std::invalid_argument("\"units\" must be a list");
    // The list is replaced whole rather than appended to. Unlike folders, units cannot be null.
    scenario.units.clear();
    for (const auto& entry : value) scenario.units.push_back(ReadUnit(entry));
  } else if (key == "partner-address") {
    scenario.partnerAddress =
        value.is_null() ? std::nullopt : std::optional(ReadText(value, "partner-address"));
  } else if (key == "http-status") {
    scenario.httpStatus = ReadCount(value, "http-status");
  } else if (key == "body") {
    scenario.body = value.is_null() ? std::nullopt : std::optional(ReadText(value, "body"));
  } else if (key == "first-byte-delay-ms") {
    scenario.firstByteDelayMs = ReadCount(value, "first-byte-delay-ms");
  } else if (key == "chunk-delay-ms") {
    scenario.chunkDelayMs = ReadCount(value, "chunk-delay-ms");
  } else if (key == "chunk-size") {
    scenario.chunkSize = static_cast<std::size_t>(ReadCount(value, "chunk-size"));
  } else if (key == "chunked") {
    scenario.chunked = ReadFlag(value, "chunked");
  } else if (key == "reset-after-bytes") {
    // The explicit optional<size_t> converts the int from ReadCount so that both branches share
    // one type.
    scenario.resetAfterBytes = value.is_null()
                                   ? std::nullopt
                                   : std::optional<std::size_t>(ReadCount(value, "reset-after-bytes"));
  } else if (key == "redirect-status") {
    scenario.redirectStatus =
        value.is_null() ? std::nullopt : std::optional(ReadCount(value, "redirect-status"));
  } else {
    throw std::invalid_argument("unknown scenario key \"" + key + "\"");
  }
}

}  // namespace

// The error text is written only on failure, so the pointer must be valid whenever parsing can
// fail.
std::optional<Scenario> ScenarioFromJson(const std::string& text, std::string* error) {
  try {
    json document = json::parse(text);
    if (!document.is_object()) throw std::invalid_argument("a scenario must be a JSON object");
    Scenario scenario;
    for (const auto& [key, value] : document.items()) ApplyKey(scenario, key, value);
    return scenario;
  } catch (const std::exception& failure) {
    *error = failure.what();
    return std::nullopt;
  }
}

std::optional<Folder> FolderFromSpec(const std::string& spec, std::string* error) {
  auto parts = Split(spec, ':');
  // A folder is a directory without a password unless flags say otherwise. For example,
  // "docs:password:file" gives a password-protected file.
  Folder folder{parts[0], false, true};
  if (folder.name.empty()) {
    *error = "a folder needs a name: " + spec;
    return std::nullopt;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "password") {
      folder.password = true;
    } else if (parts[i] == "file") {
      folder.dir = false;
    } else {
      *error = "unknown folder flag \"" + parts[i] + "\" (password, file)";
      return std::nullopt;
    }
  }
  return folder;
}

std::optional<Unit> UnitFromSpec(const std::string& spec, std::string* error) {
  auto parts = Split(spec, ':');
  // Exactly three parts are needed, so a colon inside a name or status makes the spec invalid.
  if (parts.size() != 3) {
    *error = "a unit is device-id:name:status, not " + spec;
    return std::nullopt;
  }
  return Unit{parts[0], parts[1], parts[2]};
}

}  // namespace mfpdevice
