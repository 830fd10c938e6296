// Entries for the files the platform reads: property lists, nibs and strings tables.
#include <cmath>
#include <string>
#include <variant>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "platform/bundle/strings_file.h"
#include "platform/core/property_list.h"
#include "platform/toolkit/nib.h"
#include "platform/toolkit/windows.h"

namespace fuzz {
namespace {

// Value's own == except that a NaN equals a NaN: a NaN written back must read back as one.
bool SameValue(const pf::Value& a, const pf::Value& b) {
  if (a.v.index() != b.v.index()) return false;
  if (const double* x = std::get_if<double>(&a.v)) {
    const double y = std::get<double>(b.v);
    return *x == y || (std::isnan(*x) && std::isnan(y));
  }
  if (const pf::Array* x = a.AsArray()) {
    const pf::Array& y = *b.AsArray();
    if (x->size() != y.size()) return false;
    for (std::size_t i = 0; i < x->size(); ++i) {
      if (!SameValue((*x)[i], y[i])) return false;
    }
    return true;
  }
  if (const pf::Dictionary* x = a.AsDictionary()) {
    const pf::Dictionary& y = *b.AsDictionary();
    if (x->size() != y.size()) return false;
    for (auto i = x->begin(), j = y.begin(); i != x->end(); ++i, ++j) {
      if (i->first != j->first || !SameValue(i->second, j->second)) return false;
    }
    return true;
  }
  return a == b;
}

// A strings table entry as the format writes it: quoted, with \ and " escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

int PropertyListEntry(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<pf::Value> value = pf::ParsePropertyList(std::string(AsText(data, size)), &error);
  if (!value) {
    Check(!error.empty(), "a refused property list says why");
    return 0;
  }
  // What the preferences write back must read back the same.
  const std::string xml = pf::SerializePropertyListXML(*value);
  const std::optional<pf::Value> again = pf::ParsePropertyList(xml, &error);
  Check(again.has_value(), "the written property list reads back");
  Check(SameValue(*value, *again), "the written property list reads back the same");
  return 0;
}

int NibEntry(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const pf::IBNibRef nib = pf::NibReference::Parse(AsText(data, size), &error);
  if (!nib) {
    Check(!error.empty(), "a refused nib says why");
    return 0;
  }
  // Every window a nib describes can be made.
  for (const auto& [name, spec] : nib->windows()) {
    pf::WindowRef window = nullptr;
    Check(pf::CreateWindowFromNib(nib, name, &window) == pf::noErr && window != nullptr, "a described window is made");
    pf::DisposeWindow(window);
  }
  return 0;
}

int StringsTableEntry(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<pf::StringsTable> table = pf::ParseStringsTable(AsText(data, size), &error);
  if (!table) {
    Check(!error.empty(), "a refused table says why");
    return 0;
  }
  // The entries written out again read back as the same table.
  std::string text;
  for (const auto& [key, value] : *table) text += Quoted(key) + " = " + Quoted(value) + ";\n";
  const std::optional<pf::StringsTable> again = pf::ParseStringsTable(text, &error);
  Check(again.has_value() && *again == *table, "the entries written out read back the same");
  return 0;
}

}  // namespace fuzz
