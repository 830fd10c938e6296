// The reader of a partner address reply: the first "address" element's text, unless a refusing
// result code comes first, within ten levels of the document; every truncated reply refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panes/tandem/partner_address_exchange.h"

namespace tandemtest {
namespace {

using vantorel::tandem::ReadPartnerAddress;

// A reply as the device writes it, with `content` inside the response element.
std::string Reply(const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
         "  <SOAP-ENV:Body>\n    <GetTandemPartnerResponse xmlns=\"urn:vantorel:mfp-srv\">\n      " +
         content + "\n    </GetTandemPartnerResponse>\n  </SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
}

// `inner` wrapped in `levels` elements.
std::string Nested(int levels, const std::string& inner) {
  std::string text = inner;
  for (int i = 0; i < levels; ++i) text = "<n" + std::to_string(i) + ">" + text + "</n" + std::to_string(i) + ">";
  return text;
}

TEST(PartnerAddressReplyTest, ReadsTheAddressUnlessTheDeviceRefuses) {
  struct Case {
    const char* what;
    std::string reply;
    std::optional<std::string> address;
  };
  const std::vector<Case> cases = {
      {"address and OK", Reply("<result-code>OK</result-code><address>10.0.0.25</address>"), "10.0.0.25"},
      {"no result code", Reply("<address>10.0.0.25</address>"), "10.0.0.25"},
      {"names without case", Reply("<RESULT-CODE>ok</RESULT-CODE><Address>10.0.0.25</Address>"), "10.0.0.25"},
      {"the first address", Reply("<address>10.0.0.25</address><address>10.0.0.26</address>"), "10.0.0.25"},
      {"address before a refusal", Reply("<address>10.0.0.25</address><result-code>NG</result-code>"),
       "10.0.0.25"},
      {"refusing result code", Reply("<result-code>NG</result-code><address>10.0.0.25</address>"), std::nullopt},
      {"empty address element", Reply("<result-code>OK</result-code><address></address>"), std::nullopt},
      {"white space only", Reply("<address>  \n </address>"), std::nullopt},
      {"no address", Reply("<result-code>OK</result-code>"), std::nullopt},
      {"address text elsewhere", Reply("<name>address</name>"), std::nullopt},
      // Ten levels from the document (level 0) down: the address element at level 9 at the most.
      {"within the depth limit", Nested(8, "<address>10.0.0.25</address>"), "10.0.0.25"},
      {"beyond the depth limit", Nested(9, "<address>10.0.0.25</address>"), std::nullopt},
      // The address goes into the partner's device URI: nothing but digits and dots.
      {"a host and path", Reply("<address>10.0.0.25/evil</address>"), std::nullopt},
      {"a port", Reply("<address>10.0.0.25:515</address>"), std::nullopt},
      {"a name", Reply("<address>partner.example</address>"), std::nullopt},
      {"an element inside", Reply("<address><ip>10.0.0.25</ip></address>"), std::nullopt},
      {"too long", Reply("<address>" + std::string(256, '1') + "</address>"), std::nullopt},
      {"not XML", "Service Unavailable", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPartnerAddress(c.reply), c.address) << c.what;
}

TEST(PartnerAddressReplyTest, EveryTruncatedReplyIsRefused) {
  const std::string reply = Reply("<result-code>OK</result-code><address>10.0.0.25</address>");
  ASSERT_EQ(ReadPartnerAddress(reply), "10.0.0.25");
  for (std::size_t length = 0; length < reply.rfind("</SOAP-ENV:Envelope>"); ++length) {
    EXPECT_EQ(ReadPartnerAddress(reply.substr(0, length)), std::nullopt) << length;
  }
}

}  // namespace
}  // namespace tandemtest
