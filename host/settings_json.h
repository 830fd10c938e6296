#pragma once
// Print settings as JSON: {"ppd": {key: string, ...}, "items": {key: string, ...}}, "ppd" being
// the PPD dictionary of the print-settings ticket and "items" its top-level items.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/printing/print_session.h"

namespace vantorel::host {

// Adds the keys of the JSON text to the ticket (a key already there takes the new value).
// false with *error set when the text is not JSON of that shape; the ticket is then unchanged.
bool ParseSettingsJson(std::string_view text, pf::PrintSettingsTicket* ticket, std::string* error);
bool ReadSettingsJson(const std::filesystem::path& path, pf::PrintSettingsTicket* ticket, std::string* error);

nlohmann::json SettingsToJson(const pf::PrintSettingsTicket& ticket);
bool WriteSettingsJson(const std::filesystem::path& path, const pf::PrintSettingsTicket& ticket, std::string* error);

// One line of JSON; text that is not UTF-8 is replaced rather than refused.
std::string DumpJsonLine(const nlohmann::json& value);

// Outside text (a key, a word of a script) for an error message: in double quotes, with control
// characters escaped and bytes that are not UTF-8 replaced, so it cannot break the line or
// drive the terminal.
std::string QuotedForMessage(std::string_view text);
// A whole message made safe as one line: control characters escaped as in QuotedForMessage, but
// without adding quotes. The last guard before standard error; quote outside text where it goes
// into a message.
std::string OneMessageLine(std::string_view message);

}  // namespace vantorel::host
