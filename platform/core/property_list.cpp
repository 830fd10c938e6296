/*
 * Converts between libplist trees and Value. ParsePropertyList screens the raw bytes with the
 * nesting and NUL checks, hands them to plist_from_memory, and then ToValue walks the tree
 * recursively into a Value. SerializePropertyListXML goes the other way through ToPlist and
 * plist_to_xml. Each libplist allocation is held by a unique_ptr with the matching free function,
 * so every return path releases the tree, the dictionary iterator, the keys and the XML text.
 */
#include "platform/core/property_list.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/core/file_io.h"
#include "platform/core/property_list_nesting.h"

namespace pf {
namespace {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
  void operator()(void* p) const { std::free(p); }
};

struct XmlTextDeleter {
  void operator()(char* text) const { plist_to_xml_free(text); }
};

// Property list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr std::int64_t kPropertyListEpochInUnixTime = 978307200;

// A date becomes ISO 8601 text in UTC with whole seconds, so 0 seconds gives 2001-01-01T00:00:00Z.
// The microseconds are read but dropped. An empty string stands for a date that gmtime_r or
// strftime cannot render.
std::string DateText(plist_t node) {
  std::int32_t seconds = 0;
  std::int32_t microseconds = 0;
  plist_get_date_val(node, &seconds, &microseconds);
  // The int32 seconds are widened by the int64 constant, so the sum is computed in 64 bits.
  std::time_t unix_time = static_cast<std::time_t>(seconds + kPropertyListEpochInUnixTime);
  std::tm utc{};
  char text[32];
  if (!gmtime_r(&unix_time, &utc) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
  return text;
}

std::optional<Value> ToValue(plist_t node, std::string* error) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return Value(flag != 0);
    }
    case PLIST_UINT: {
      // Negative integers travel as their two's-complement bit pattern.
      std::uint64_t number = 0;
      plist_get_uint_val(node, &number);
      return Value(static_cast<std::int64_t>(number));
    }
    case PLIST_UID: {
      // A UID is stored as a plain integer, so after conversion it cannot be told apart from a
      // PLIST_UINT.
      std::uint64_t number = 0;
      plist_get_uid_val(node, &number);
      return Value(static_cast<std::int64_t>(number));
    }
    case PLIST_REAL: {
      double number = 0;
      plist_get_real_val(node, &number);
      return Value(number);
    }
    case PLIST_STRING: {
      // The pointer form, as libplist aborts on a string holding a zero byte when asked for a copy.
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      // A null pointer gives an empty string; otherwise the explicit length keeps the whole text.
      return Value(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
      return Value(bytes ? Data(first, first + length) : Data{});
    }
    case PLIST_DATE:
      return Value(DateText(node));
    case PLIST_ARRAY: {
      Array items;
      const std::uint32_t count = plist_array_get_size(node);
      items.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        // The recursion depth is bounded by kMaxPropertyListDepth, which ParsePropertyList checks
        // before the tree is built.
        auto item = ToValue(plist_array_get_item(node, i), error);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return Value(std::move(items));
    }
    case PLIST_DICT: {
      Dictionary entries;
      plist_dict_iter raw_iter = nullptr;
      plist_dict_new_iter(node, &raw_iter);
      // The iterator is released with free on every exit, including the early return when a child
      // fails.
      std::unique_ptr<void, MallocDeleter> iter(raw_iter);
      for (;;) {
        char* raw_key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter.get(), &raw_key, &item);
        // Each key comes back owned by the caller and is freed after use; a null item marks the
        // end of the dictionary.
        std::unique_ptr<char, MallocDeleter> key(raw_key);
        if (!item) break;
        auto value = ToValue(item, error);
        if (!value) return std::nullopt;
        // insert_or_assign keeps the last value for a repeated key, and a null key becomes the
        // empty key.
        entries.insert_or_assign(key ? key.get() : "", std::move(*value));
      }
      return Value(std::move(entries));
    }
    default:
      if (error) *error = "property list holds a value of an unknown type";
      return std::nullopt;
  }
}

plist_t ToPlist(const Value& value) {
  struct Visitor {
    plist_t operator()(const std::string& text) const { return plist_new_string(text.c_str()); }
    // Negative numbers are stored as their unsigned bit pattern, the reverse of the PLIST_UINT
    // case, so -1 goes out as 0xFFFFFFFFFFFFFFFF and reads back as -1.
    plist_t operator()(std::int64_t number) const { return plist_new_uint(static_cast<std::uint64_t>(number)); }
    plist_t operator()(double number) const { return plist_new_real(number); }
    plist_t operator()(bool flag) const { return plist_new_bool(flag ? 1 : 0); }
    plist_t operator()(const Data& bytes) const {
      return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    plist_t operator()(const Array& items) const {
      plist_t array = plist_new_array();
      // Each child built by the recursive call is appended to the array, which then owns it, so
      // freeing the root frees the whole tree.
      for (const auto& item : items) plist_array_append_item(array, ToPlist(item));
      return array;
    }
    plist_t operator()(const Dictionary& entries) const {
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : entries) plist_dict_set_item(dict, key.c_str(), ToPlist(item));
      return dict;
    }
  };
  return std::visit(Visitor{}, value.v);
}

}  // namespace

std::optional<Value> ParsePropertyList(const std::string& bytes, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<Value> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // The cheap checks run first. The size cap is needed because plist_from_memory takes a 32-bit
  // length.
  if (bytes.empty()) return fail("property list is empty");
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return fail("property list is too large");
  if (!PropertyListNestingWithin(bytes, kMaxPropertyListDepth))
    return fail("property list is malformed or nested too deeply");
  if (PropertyListTextHasZero(bytes)) return fail("property list holds a text with a NUL character");
  plist_t raw = nullptr;
  // The return code is not inspected; a null root is taken as the failure.
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  PlistPtr root(raw);
  if (!root) return fail("not a valid property list");
  return ToValue(root.get(), error);
}

std::optional<Value> ReadPropertyListFile(const std::filesystem::path& path, std::string* error) {
  std::error_code read_error;
  auto bytes = ReadWholeFile(path, read_error);
  if (!bytes) {
    // The path goes in front of the reason, for read failures and parse failures alike.
    if (error) *error = path.string() + ": " + read_error.message();
    return std::nullopt;
  }
  std::string parse_error;
  auto value = ParsePropertyList(*bytes, &parse_error);
  if (!value && error) *error = path.string() + ": " + parse_error;
  return value;
}

std::string SerializePropertyListXML(const Value& value) {
  PlistPtr root(ToPlist(value));
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &raw, &length);
  std::unique_ptr<char, XmlTextDeleter> text(raw);
  // An empty string is returned when libplist produced no XML text.
  return text ? std::string(text.get(), length) : std::string{};
}

}  // namespace pf
