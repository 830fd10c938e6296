// The nib loader: parses the XML format of NIB_FORMAT.md with libxml2 (no DTD, no entities,
// no network) into window specs.
#include "platform/toolkit/nib.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <forward_list>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/bundle/bundle.h"

namespace pf {
namespace {

// That is 4,194,304 bytes. Parse refuses anything larger, and Load stops reading once past it.
constexpr std::size_t kMaxNibBytes = 4 * 1024 * 1024;
// Controls directly in a window are at depth 1, so at most 64 levels are accepted.
constexpr int kMaxNesting = 64;

// Only Fail writes here, so a failed Parse or Load called directly leaves the previous message.
std::string& LastError() {
  static auto& last = *new std::string();
  return last;
}

// The message is copied into LastError before it is moved into *error, so both receive it.
OSStatus Fail(OSStatus status, std::string message, std::string* error) {
  LastError() = message;
  if (error) *error = std::move(message);
  return status;
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct CtxtFree {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

std::string Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// A parse error with the line it came from.
struct NibError {
  long line;
  std::string message;
};

// Reads a node's attributes once, rejecting any name not in the allowed list. Its typed lookups
// throw NibError carrying the node's line. The stored views point into the libxml2 document or
// into joined_, so an Attributes must not outlive the document.
class Attributes {
 public:
  // A control has a handful of attributes out of a few dozen names: plain lists searched in
  // order cost less than building a set and a map for every control of a nib.
  Attributes(const xmlNode* node, std::initializer_list<std::string_view> allowed) : node_(node) {
    // Names and plain values are read where the document holds them (it outlives the
    // attributes); only a value made of several nodes is joined into a copy.
    for (const xmlAttr* a = node->properties; a; a = a->next) {
      const std::string_view name = reinterpret_cast<const char*>(a->name);
      if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
        throw NibError{xmlGetLineNo(node), "unknown attribute \"" + std::string(name) + "\" on <" + Name(node) + ">"};
      const xmlNode* text = a->children;
      // An attribute with no child nodes has an empty value.
      if (text == nullptr) {
        values_.emplace_back(name, std::string_view());
      } else if (text->next == nullptr && text->type == XML_TEXT_NODE && text->content != nullptr) {
        values_.emplace_back(name, reinterpret_cast<const char*>(text->content));
      } else {
        // Values made of several nodes, such as text with entity references, are joined into an
        // allocated copy. forward_list elements never move when others are added, so earlier views
        // stay valid, which a vector's reallocation would not allow.
        xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
        joined_.emplace_front(value ? reinterpret_cast<const char*>(value) : "");
        xmlFree(value);
        values_.emplace_back(name, joined_.front());
      }
    }
  }

  const std::string_view* Find(std::string_view name) const {
    for (const auto& [key, value] : values_)
      if (key == name) return &value;
    return nullptr;
  }
  // A missing attribute gives the fallback, while one present but empty gives an empty string.
  std::string Text(std::string_view name, std::string fallback = {}) const {
    const auto* v = Find(name);
    return v ? std::string(*v) : fallback;
  }
  std::string Required(std::string_view name) const {
    const auto* v = Find(name);
    if (!v) Throw("<" + Name(node_) + "> needs the attribute \"" + std::string(name) + "\"");
    return std::string(*v);
  }
  template <class Int>
  Int Integer(std::string_view name, Int fallback) const {
    const auto* v = Find(name);
    return v ? ParseInt<Int>(*v, name) : fallback;
  }
  // Only the exact lowercase words are accepted, so "True" or "1" throws.
  bool Boolean(std::string_view name, bool fallback) const {
    const auto* v = Find(name);
    if (!v) return fallback;
    if (*v == "true") return true;
    if (*v == "false") return false;
    Throw("\"" + std::string(name) + "\" must be true or false, not \"" + std::string(*v) + "\"");
  }
  OSType Code(std::string_view name, OSType fallback) const {
    const auto* v = Find(name);
    return v ? ParseCode(*v, name) : fallback;
  }
  // A missing bounds gives a zeroed Rect. "10 20 110 220" gives top 10, left 20, bottom 110, right
  // 220, and each number must fit int16.
  Rect Bounds() const {
    const auto* v = Find("bounds");
    if (!v) return Rect{};
    // Split by hand: a string stream per control cost a fifth of reading a nib.
    std::string_view parts[4];
    std::size_t count = 0;
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    for (std::size_t at = v->find_first_not_of(kSpace); at != std::string::npos;
         at = v->find_first_not_of(kSpace, at)) {
      // When there is no more whitespace, find_first_of returns npos, and clamping it makes the
      // last number run to the end.
      const std::size_t end = std::min(v->find_first_of(kSpace, at), v->size());
      // A fifth number throws before parts could be written past its four slots.
      if (count == 4) Throw("\"bounds\" must be four numbers: top left bottom right");
      parts[count++] = std::string_view(*v).substr(at, end - at);
      at = end;
    }
    if (count != 4) Throw("\"bounds\" must be four numbers: top left bottom right");
    return Rect{ParseInt<std::int16_t>(parts[0], "bounds"), ParseInt<std::int16_t>(parts[1], "bounds"),
                ParseInt<std::int16_t>(parts[2], "bounds"), ParseInt<std::int16_t>(parts[3], "bounds")};
  }

  // The value is parsed as long long and then range-checked for Int. The whole text must be
  // consumed, so "12px" fails, and from_chars refuses a leading "+" or space. "40000" for int16
  // fails the range check.
  template <class Int>
  Int ParseInt(std::string_view text, std::string_view name) const {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < std::numeric_limits<Int>::min() ||
        value > std::numeric_limits<Int>::max()) {
      Throw("\"" + std::string(name) + "\" is not a number in range: \"" + std::string(text) + "\"");
    }
    return static_cast<Int>(value);
  }
  OSType ParseCode(std::string_view text, std::string_view name) const {
    OSType code = 0;
    if (!ParseFourCC(text, &code))
      Throw("\"" + std::string(name) + "\" must be four characters, not \"" + std::string(text) + "\"");
    return code;
  }
  // [[noreturn]] lets Boolean and the other helpers end on a call to Throw with no return
  // statement.
  [[noreturn]] void Throw(std::string message) const { throw NibError{xmlGetLineNo(node_), std::move(message)}; }

 private:
  const xmlNode* node_;
  std::vector<std::pair<std::string_view, std::string_view>> values_;
  std::forward_list<std::string> joined_;  // values of several nodes, kept in place
};

// Element children, refusing stray text.
std::vector<const xmlNode*> Elements(const xmlNode* parent) {
  std::vector<const xmlNode*> out;
  // Comments are skipped and whitespace-only text is allowed. Any other text, or nodes such as
  // processing instructions, throw with the offending node's line.
  for (const xmlNode* n = parent->children; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      out.push_back(n);
    } else if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      const std::string_view text = n->content ? reinterpret_cast<const char*>(n->content) : "";
      if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        throw NibError{xmlGetLineNo(n), "unexpected text inside <" + Name(parent) + ">"};
      }
    } else if (n->type != XML_COMMENT_NODE) {
      throw NibError{xmlGetLineNo(n), "unexpected content inside <" + Name(parent) + ">"};
    }
  }
  return out;
}

// "type" alone uses the creator "macs", while "crea:type" splits at the first colon. The icon must
// then resolve through GetIconRef.
IconRef ParseIcon(const Attributes& attrs) {
  const auto* v = attrs.Find("icon");
  if (!v) return IconRef{};
  std::string_view creator = "macs", type = *v;
  if (auto colon = v->find(':'); colon != std::string::npos) {
    creator = v->substr(0, colon);
    type = v->substr(colon + 1);
  }
  IconRef icon{attrs.ParseCode(creator, "icon"), attrs.ParseCode(type, "icon")};
  if (GetIconRef(kOnSystemDisk, icon.creator, icon.type, &icon) != noErr)
    attrs.Throw("unknown icon \"" + std::string(*v) + "\"");
  return icon;
}

// The attribute is comma-separated, so "name,size" gives two codes. A missing attribute gives
// none, and a trailing comma ends the loop without adding a piece.
std::vector<DataBrowserPropertyID> ParseColumns(const Attributes& attrs) {
  std::vector<DataBrowserPropertyID> columns;
  const std::string list = attrs.Text("columns");
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    columns.push_back(attrs.ParseCode(list.substr(start, comma - start), "columns"));
    start = comma + 1;
  }
  return columns;
}

// Recursive. A control without its own signature takes the one passed in, which is its parent's or
// its window's.
ControlSpec ParseControl(const xmlNode* node, OSType signature, int depth) {
  if (depth > kMaxNesting) throw NibError{xmlGetLineNo(node), "controls nested too deeply"};
  const Attributes attrs(node, {"kind", "signature", "id", "title", "text", "bounds", "value", "min", "max",
                                "command", "visible", "enabled", "autoToggle", "toggles", "default", "cancel",
                                "indeterminate", "icon", "columns"});
  ControlSpec spec;
  const std::string kind = attrs.Required("kind");
  const auto parsed = ControlKindFromName(kind);
  if (!parsed) attrs.Throw("unknown control kind \"" + kind + "\"");
  spec.kind = *parsed;
  spec.id.signature = attrs.Code("signature", signature);
  spec.id.id = attrs.Integer<std::int32_t>("id", 0);
  spec.title = attrs.Text("title");
  spec.text = attrs.Text("text");
  spec.bounds = attrs.Bounds();
  spec.value = attrs.Integer<std::int32_t>("value", 0);
  // Either bound turns the range on, and the missing one defaults to 0. So min="5" alone gives max
  // 0 and fails the check below.
  if (attrs.Find("min") || attrs.Find("max")) {
    spec.has_range = true;
    spec.minimum = attrs.Integer<std::int32_t>("min", 0);
    spec.maximum = attrs.Integer<std::int32_t>("max", 0);
    if (spec.minimum > spec.maximum) attrs.Throw("\"min\" is above \"max\"");
  }
  spec.command = attrs.Code("command", 0);
  spec.visible = attrs.Boolean("visible", true);
  spec.enabled = attrs.Boolean("enabled", true);
  // auto_toggle is assigned only when the attribute is present, so otherwise ControlSpec's own
  // default stands.
  if (attrs.Find("autoToggle")) spec.auto_toggle = attrs.Boolean("autoToggle", false);
  spec.toggles = attrs.Boolean("toggles", false);
  spec.is_default = attrs.Boolean("default", false);
  spec.is_cancel = attrs.Boolean("cancel", false);
  spec.indeterminate = attrs.Boolean("indeterminate", false);
  spec.icon = ParseIcon(attrs);
  spec.columns = ParseColumns(attrs);

  for (const xmlNode* child : Elements(node)) {
    const std::string name = Name(child);
    if (name == "control") {
      if (!IsEmbedderKind(spec.kind)) {
        throw NibError{xmlGetLineNo(child), "a " + kind + " cannot hold other controls"};
      }
      // Children receive this control's signature, which may itself have been inherited.
      spec.children.push_back(ParseControl(child, spec.id.signature, depth + 1));
    } else if (name == "item" && spec.kind == ControlKind::kPopupButton) {
      const Attributes item(child, {"text", "enabled", "command"});
      // Called only to reject stray text inside <item>. Its result is discarded.
      Elements(child);
      spec.menu.push_back(MenuItemSpec{item.Text("text"), item.Boolean("enabled", true), item.Code("command", 0)});
    } else if (name == "tab" && spec.kind == ControlKind::kTab) {
      const Attributes tab(child, {"title"});
      Elements(child);
      spec.tabs.push_back(tab.Text("title"));
    } else {
      throw NibError{xmlGetLineNo(child), "<" + name + "> is not allowed in a " + kind};
    }
  }
  // Checked after every child is parsed. The error reports the group's line.
  if (spec.kind == ControlKind::kRadioGroup) {
    for (const auto& c : spec.children) {
      if (c.kind != ControlKind::kRadioButton) attrs.Throw("a radio-group holds only radio-button controls");
    }
  }
  return spec;
}

// The window's signature, or 0 when it has none, is handed to its top-level controls, which start
// at depth 1.
WindowSpec ParseWindow(const xmlNode* node) {
  const Attributes attrs(node, {"name", "title", "bounds", "signature", "closeBox"});
  WindowSpec spec;
  spec.name = attrs.Required("name");
  spec.title = attrs.Text("title");
  spec.bounds = attrs.Bounds();
  spec.close_box = attrs.Boolean("closeBox", false);
  const OSType signature = attrs.Code("signature", 0);
  for (const xmlNode* child : Elements(node)) {
    if (Name(child) != "control") {
      throw NibError{xmlGetLineNo(child), "<" + Name(child) + "> is not allowed in a window"};
    }
    spec.controls.push_back(ParseControl(child, signature, 1));
  }
  return spec;
}

}  // namespace

std::unique_ptr<NibReference> NibReference::Parse(std::string_view xml, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::unique_ptr<NibReference>();
  };
  // The size check also keeps the cast to int below from overflowing.
  if (xml.size() > kMaxNibBytes) return fail("nib larger than 4 MB");
  std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) return fail("out of memory");
  // No entity substitution, no DTD loading or validation, no network.
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(ctxt.get(), xml.data(), static_cast<int>(xml.size()),
                                                         "nib", nullptr,
                                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                                             XML_PARSE_NOBLANKS | XML_PARSE_COMPACT));
  if (!doc) {
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    std::string message = e && e->message ? e->message : "not well-formed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return fail("line " + std::to_string(e ? e->line : 0) + ": " + message);
  }
  // A DOCTYPE parses without error, so it is refused here after the fact.
  if (doc->intSubset || doc->extSubset) return fail("a nib may not have a DOCTYPE");
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || Name(root) != "nib") return fail("the root element must be <nib>");

  auto nib = std::make_unique<NibReference>();
  try {
    const Attributes attrs(root, {"version"});
    // The version attribute may be absent. When present, only "1" is accepted.
    if (attrs.Find("version") && *attrs.Find("version") != "1") attrs.Throw("unknown nib version");
    for (const xmlNode* node : Elements(root)) {
      if (Name(node) != "window") {
        throw NibError{xmlGetLineNo(node), "<" + Name(node) + "> is not allowed in a nib"};
      }
      WindowSpec window = ParseWindow(node);
      // The map is keyed by name, so a second window with the same name would otherwise be dropped
      // silently.
      if (nib->windows_.count(window.name)) {
        throw NibError{xmlGetLineNo(node), "two windows named \"" + window.name + "\""};
      }
      nib->windows_.emplace(window.name, std::move(window));
    }
  } catch (const NibError& e) {
    return fail("line " + std::to_string(e.line) + ": " + e.message);
  }
  return nib;
}

std::unique_ptr<NibReference> NibReference::Load(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return nullptr;
  }
  std::string text;
  char buffer[8192];
  // A final short read fails the stream but leaves gcount above 0, so the last partial chunk is
  // still appended.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A 5 MB file stops after 4 MB plus at most one 8192-byte buffer, and Parse then rejects it
    // for its size.
    if (text.size() > kMaxNibBytes) break;
  }
  std::string reason;
  auto nib = Parse(text, &reason);
  if (!nib && error) *error = path.string() + ": " + reason;
  return nib;
}

// The pointer stays valid only while this NibReference lives.
const WindowSpec* NibReference::FindWindow(const std::string& name) const {
  auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : &it->second;
}

OSStatus CreateNibReferenceFromFile(const std::filesystem::path& path, IBNibRef* out, std::string* error) {
  if (!out) return Fail(paramErr, "no place for the nib reference", error);
  std::error_code ec;
  // The error_code overload does not throw. A missing path or a directory both count as no nib
  // file.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Fail(kIBCarbonRuntimeCantFindNibFile, "no nib file " + path.string(), error);
  }
  std::string reason;
  auto nib = NibReference::Load(path, &reason);
  // Load has already prefixed the reason with the path.
  if (!nib) return Fail(kNibMalformedErr, reason, error);
  *out = std::move(nib);
  return noErr;
}

OSStatus CreateNibReferenceWithCFBundle(const Bundle* bundle, const std::string& nib_name, IBNibRef* out,
                                        std::string* error) {
  if (!bundle) return Fail(kIBCarbonRuntimeCantFindNibFile, "no bundle to find the nib \"" + nib_name + "\" in", error);
  // Only plain names: a nib is always directly in the bundle's Resources.
  if (nib_name.empty() || nib_name.find('/') != std::string::npos || nib_name.find('\0') != std::string::npos ||
      nib_name.front() == '.') {
    return Fail(kIBCarbonRuntimeCantFindNibFile, "bad nib name \"" + nib_name + "\"", error);
  }
  const auto path = bundle->ResourcePath(nib_name, "nib");
  if (!path) {
    return Fail(kIBCarbonRuntimeCantFindNibFile,
                "bundle " + bundle->identifier() + " has no nib \"" + nib_name + "\"", error);
  }
  return CreateNibReferenceFromFile(*path, out, error);
}

OSStatus CreateWindowFromNib(const IBNibRef& nib, const std::string& window_name, WindowRef* out,
                             std::string* error) {
  // A null nib reference or a null out pointer gives paramErr.
  if (!nib || !out) return Fail(paramErr, "no nib reference", error);
  const WindowSpec* spec = nib->FindWindow(window_name);
  if (!spec) return Fail(kIBCarbonRuntimeCantFindObject, "the nib has no window \"" + window_name + "\"", error);
  const OSStatus status = CreateWindowFromSpec(*spec, out);
  // CreateWindowFromSpec's own status is passed through unchanged.
  if (status != noErr) return Fail(status, "window \"" + window_name + "\" could not be made", error);
  return noErr;
}

// A reference to shared state, which the next failure overwrites.
const std::string& LastNibError() { return LastError(); }

}  // namespace pf
