#include "host/settings_json.h"

#include <map>

#include "platform/core/file_io.h"

namespace vantorel::host {
namespace {

using Json = nlohmann::json;

bool ReadStringTable(const Json& object, const char* name, std::map<std::string, std::string>* out,
                     std::string* error) {
  const auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_object()) {
    *error = std::string("\"") + name + "\" must be an object of strings";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    if (!value.is_string()) {
      *error = std::string("\"") + name + "\": the value of \"" + key + "\" is not a string";
      return false;
    }
    (*out)[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace

bool ParseSettingsJson(std::string_view text, pf::PrintSettingsTicket* ticket, std::string* error) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    *error = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!document.is_object()) {
    *error = "settings must be a JSON object with \"ppd\" and \"items\"";
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "ppd" && key != "items") {
      *error = "unknown key \"" + key + "\" (expected \"ppd\" and \"items\")";
      return false;
    }
  }
  std::map<std::string, std::string> ppd;
  std::map<std::string, std::string> items;
  if (!ReadStringTable(document, "ppd", &ppd, error) || !ReadStringTable(document, "items", &items, error)) {
    return false;
  }
  for (auto& [key, value] : ppd) ticket->ppd[key] = std::move(value);
  for (auto& [key, value] : items) {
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
    *error = "cannot read settings " + path.string() + ": " + ec.message();
    return false;
  }
  std::string reason;
  if (!ParseSettingsJson(*text, ticket, &reason)) {
    *error = "settings " + path.string() + ": " + reason;
    return false;
  }
  return true;
}

Json SettingsToJson(const pf::PrintSettingsTicket& ticket) {
  Json items = Json::object();
  for (const auto& [key, item] : ticket.items) items[key] = item.value;
  return Json{{"ppd", Json(ticket.ppd)}, {"items", std::move(items)}};
}

bool WriteSettingsJson(const std::filesystem::path& path, const pf::PrintSettingsTicket& ticket, std::string* error) {
  const std::string text = SettingsToJson(ticket).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::error_code ec;
  if (!pf::WriteFileAtomically(path, text, 0600, ec)) {
    *error = "cannot write settings " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string DumpJsonLine(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vantorel::host
