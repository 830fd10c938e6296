/*
 * Reads and writes print settings as JSON. Parsing first runs a cheap check that refuses text over
 * the size cap or nested too deep, then parses with nlohmann::json. It then checks that only "ppd"
 * and "items" are present and that each is an object of strings, and only after that copies into
 * the ticket, so a refused document leaves the ticket unchanged. Writing dumps the ticket's PPD
 * dictionary and item values with two-space indentation to a file written atomically.
 * QuotedForMessage and OneMessageLine build message text from the JSON dumper's escaping.
 */
#include "host/settings_json.h"

#include <map>

#include "platform/core/file_io.h"

namespace vantorel::host {
namespace {

using Json = nlohmann::json;

// A settings document is an object of two objects of strings; anything much larger or deeper is
// not one, and is refused before the parser allocates a tree for it.
constexpr std::size_t kMaxSettingsBytes = 8 * 1024 * 1024;
// A valid document nests two levels deep; the cap leaves room to spare while keeping very deep
// bracket runs away from the parser.
constexpr int kMaxSettingsDepth = 8;

// True when arrays and objects nest at most `max_depth` deep (brackets inside strings do not count).
bool JsonNestingWithin(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // A backslash skips the next character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > max_depth) return false;
    } else if (c == '}' || c == ']') {
      // Closing brackets are not matched against opening ones; a mismatched document still reaches
      // the parser, which refuses it.
      --depth;
    }
  }
  return true;
}

bool ReadStringTable(const Json& object, const char* name, std::map<std::string, std::string>* out,
                     std::string* error) {
  const auto it = object.find(name);
  // An absent table is not an error and adds nothing.
  if (it == object.end()) return true;
  if (!it->is_object()) {
    *error = std::string("\"") + name + "\" must be an object of strings";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    if (!value.is_string()) {
      *error = std::string("\"") + name + "\": the value of " + QuotedForMessage(key) + " is not a string";
      return false;
    }
    (*out)[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace

bool ParseSettingsJson(std::string_view text, pf::PrintSettingsTicket* ticket, std::string* error) {
  if (text.size() > kMaxSettingsBytes) {
    *error = "larger than " + std::to_string(kMaxSettingsBytes / (1024 * 1024)) + " MB";
    return false;
  }
  if (!JsonNestingWithin(text, kMaxSettingsDepth)) {
    *error = "nested deeper than " + std::to_string(kMaxSettingsDepth) + " levels";
    return false;
  }
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& e) {  // not only syntax: a number too large for a double too
    *error = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!document.is_object()) {
    *error = "settings must be a JSON object with \"ppd\" and \"items\"";
    return false;
  }
  // Every key is checked before any table is read, so one extra key refuses the whole document.
  for (const auto& [key, value] : document.items()) {
    if (key != "ppd" && key != "items") {
      *error = "unknown key " + QuotedForMessage(key) + " (expected \"ppd\" and \"items\")";
      return false;
    }
  }
  std::map<std::string, std::string> ppd;
  std::map<std::string, std::string> items;
  // The error from the first failing table is kept; the second table is not read then.
  if (!ReadStringTable(document, "ppd", &ppd, error) || !ReadStringTable(document, "items", &items, error)) {
    return false;
  }
  // Keys already in the ticket take the new values; keys missing from the document are left as
  // they were.
  for (auto& [key, value] : ppd) ticket->ppd[key] = std::move(value);
  for (auto& [key, value] : items) {
    // A fresh TicketItem with only its value set replaces any item already under that key.
    pf::TicketItem item;
    item.value = std::move(value);
    ticket->items[key] = std::move(item);
  }
  return true;
}

bool ReadSettingsJson(const std::filesystem::path& path, pf::PrintSettingsTicket* ticket, std::string* error) {
  std::error_code ec;
  const std::optional<std::string> text = pf::ReadWholeFile(path, ec);
  if (!text) {
    *error = "cannot read settings " + QuotedForMessage(path.string()) + ": " + ec.message();
    return false;
  }
  std::string reason;
  if (!ParseSettingsJson(*text, ticket, &reason)) {
    *error = "settings " + QuotedForMessage(path.string()) + ": " + reason;
    return false;
  }
  return true;
}

Json SettingsToJson(const pf::PrintSettingsTicket& ticket) {
  Json items = Json::object();
  // Only each item's value is written, so nothing else an item holds is saved.
  for (const auto& [key, item] : ticket.items) items[key] = item.value;
  return Json{{"ppd", Json(ticket.ppd)}, {"items", std::move(items)}};
}

bool WriteSettingsJson(const std::filesystem::path& path, const pf::PrintSettingsTicket& ticket, std::string* error) {
  // Bytes that are not UTF-8 are replaced rather than making the dump throw, and the file ends
  // with a newline.
  const std::string text = SettingsToJson(ticket).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::error_code ec;
  // Mode 0600 makes the file readable and writable by its owner only.
  if (!pf::WriteFileAtomically(path, text, 0600, ec)) {
    *error = "cannot write settings " + QuotedForMessage(path.string()) + ": " + ec.message();
    return false;
  }
  return true;
}

// Dumping a string as JSON gives its quoted, escaped form.
std::string QuotedForMessage(std::string_view text) { return DumpJsonLine(std::string(text)); }

std::string OneMessageLine(std::string_view message) {
  const std::string quoted = QuotedForMessage(message);
  // The quoted form without its quotes, and with the quotes inside unescaped again.
  std::string line;
  // Drops the outer quotes the dump adds and unescapes inner quotes and backslashes. For example,
  // the text a"b dumps as "a\"b" and comes back as a"b. Other escapes, such as \n, stay escaped,
  // so the result stays on one line.
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && (quoted[i + 1] == '"' || quoted[i + 1] == '\\')) ++i;
    line += quoted[i];
  }
  return line;
}

std::string DumpJsonLine(const nlohmann::json& value) {
  // An indent of -1 gives a single line with no added whitespace.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vantorel::host
