#pragma once
// Property lists (XML or binary) through libplist.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace pf {

// Parses XML or binary property list bytes; nullopt with *error set when malformed.
std::optional<Value> ParsePropertyList(const std::string& bytes, std::string* error);
std::optional<Value> ReadPropertyListFile(const std::filesystem::path& path, std::string* error);
// XML property list text of the value.
std::string SerializePropertyListXML(const Value& value);

}  // namespace pf
