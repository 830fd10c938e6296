/*
 * A property-list value holds exactly one kind: text, integer, real, boolean, data, array or
 * dictionary, with dictionary keys kept in sorted order. The constructors pick the kind from the
 * argument type, and each As accessor returns nullptr when the value holds another kind.
 */
#pragma once
// Property-list values: what preferences and Info.plist files hold.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pf {

struct Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;
using Data = std::vector<std::uint8_t>;

struct Value {
  std::variant<std::string, std::int64_t, double, bool, Data, Array, Dictionary> v;

  // A default-made value is an empty string, not an empty dictionary.
  Value() : v(std::string{}) {}
  Value(std::string s) : v(std::move(s)) {}
  // Without this, a string literal would convert to bool, since a pointer-to-bool conversion beats
  // the user-defined conversion to std::string.
  Value(const char* s) : v(std::string(s)) {}
  Value(std::int64_t n) : v(n) {}
  // A plain int literal such as 5 lands in the integer kind rather than matching the double or
  // bool constructor.
  Value(int n) : v(std::int64_t{n}) {}
  Value(double d) : v(d) {}
  Value(bool b) : v(b) {}
  Value(Data d) : v(std::move(d)) {}
  Value(Array a) : v(std::move(a)) {}
  Value(Dictionary d) : v(std::move(d)) {}

  const std::string* AsString() const { return std::get_if<std::string>(&v); }
  const std::int64_t* AsInteger() const { return std::get_if<std::int64_t>(&v); }
  const bool* AsBool() const { return std::get_if<bool>(&v); }
  const Array* AsArray() const { return std::get_if<Array>(&v); }
  const Dictionary* AsDictionary() const { return std::get_if<Dictionary>(&v); }
  bool operator==(const Value&) const = default;
};

}  // namespace pf
