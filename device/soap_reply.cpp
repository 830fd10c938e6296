#include "device/soap_reply.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>

#include <memory>

namespace device {
namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ParserFree {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// Set on the parser context while one reply is parsed.
struct ParseGuard {
  bool externalDeclared = false;
};

// Records internal entities as usual; an external one would make the parser read a file or
// the network, so its declaration is dropped and the whole reply refused afterwards.
void DeclareEntity(void* ctx, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                   xmlChar* content) {
  auto* ctxt = static_cast<xmlParserCtxt*>(ctx);
  if (type != XML_INTERNAL_GENERAL_ENTITY && type != XML_INTERNAL_PARAMETER_ENTITY) {
    static_cast<ParseGuard*>(ctxt->_private)->externalDeclared = true;
    return;
  }
  xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
}

xmlParserInput* RefuseEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

bool IsWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string ElementName(const xmlNode* node) {
  std::string name = reinterpret_cast<const char*>(node->name);
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
  }
  return name;
}

// Copies the elements and non-blank texts below `from` into `to`.
void CopyChildren(const xmlNode* from, ReplyNode& to) {
  for (const xmlNode* child = from->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      ReplyNode element{ReplyNode::Kind::Element, ElementName(child), {}};
      CopyChildren(child, element);
      to.children.push_back(std::move(element));
    } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      std::string text = child->content != nullptr ? reinterpret_cast<const char*>(child->content) : "";
      if (!IsWhiteSpace(text)) to.children.push_back({ReplyNode::Kind::Text, std::move(text), {}});
    }
  }
}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<ReplyNode> ParseSoapReply(std::string_view bytes, std::string* error) {
  if (bytes.empty()) return Fail(error, "the reply is empty"), std::nullopt;
  if (bytes.size() > kMaxSoapReplyBytes) return Fail(error, "the reply is too large"), std::nullopt;

  std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) return Fail(error, "out of memory"), std::nullopt;
  ParseGuard guard;
  ctxt->_private = &guard;
  ctxt->sax->entityDecl = DeclareEntity;
  ctxt->sax->resolveEntity = RefuseEntity;
  ctxt->sax->externalSubset = IgnoreExternalSubset;

  // Internal entities are replaced (NOENT); external ones never get declared (above), and
  // nothing is fetched from the network in any case. No DTD loading, validation or huge mode.
  const int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA |
                      XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
  if (guard.externalDeclared) return Fail(error, "the reply declares an external entity"), std::nullopt;
  if (!doc || !ctxt->wellFormed) return Fail(error, "the reply is not well-formed XML"), std::nullopt;
  if (xmlDocGetRootElement(doc.get()) == nullptr) return Fail(error, "the reply has no element"), std::nullopt;

  ReplyNode root;
  CopyChildren(reinterpret_cast<const xmlNode*>(doc.get()), root);
  return root;
}

}  // namespace device
