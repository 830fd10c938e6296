#pragma once
// A device's SOAP reply as a tree of elements and texts, read safely from untrusted bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// A reply larger than this is no answer a device gives (a folder list of a full device is a
// few hundred kilobytes); parsing one costs many times its size in memory.
inline constexpr std::size_t kMaxSoapReplyBytes = 1024 * 1024;

struct ReplyNode {
  enum class Kind { Document, Element, Text };
  Kind kind = Kind::Document;
  std::string string;  // an element's name (with its prefix, if any), a text's text; empty for the document
  std::vector<ReplyNode> children;

  const ReplyNode* FirstChild() const { return children.empty() ? nullptr : &children.front(); }
  const ReplyNode* LastChild() const { return children.empty() ? nullptr : &children.back(); }
};

// Whole-string comparison ignoring ASCII case, as the device's names and words are compared.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Parses reply bytes. Entities declared inside the document are replaced; comments, processing
// instructions and texts made only of white space are dropped, so an element's first child is
// its text. Nothing outside the bytes is ever read: a document that declares an external entity
// is refused, and no DTD is loaded. nullopt (with a one-line reason in *error) when the bytes
// are empty, too large, or not well-formed XML.
std::optional<ReplyNode> ParseSoapReply(std::string_view bytes, std::string* error = nullptr);

}  // namespace device
