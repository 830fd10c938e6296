// Device URIs split into parts, addresses worked out from them, and what an address field takes.
#include "framework/device_address.h"

#include <gtest/gtest.h>

#include "framework/controls.h"

#include <string>

namespace vantorel {
namespace {

// A URI without a port gets its scheme's standard port: 515 for lpd and 631 for ipp. The socket
// case sets 9100 explicitly. The resource keeps any query together with the path, as in "/?bidi".
TEST(DeviceAddressTest, SplitsTheDeviceURIsThePanesMeet) {
  struct Case {
    const char* uri;
    const char* scheme;
    const char* host;
    int port;
    const char* resource;
  };
  for (const Case& c : {Case{"lpd://127.0.0.1/queue", "lpd", "127.0.0.1", 515, "/queue"},
                        Case{"socket://127.0.0.2:9100/?bidi", "socket", "127.0.0.2", 9100, "/?bidi"},
                        Case{"ipp://localhost/ipp/print", "ipp", "localhost", 631, "/ipp/print"}}) {
    SCOPED_TRACE(c.uri);
    const auto parts = SplitDeviceURI(c.uri);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->port, c.port);
    EXPECT_EQ(parts->resource, c.resource);
  }
}

// Refused inputs: empty text, text with no scheme, a host of 1100 characters, and a host
// containing non-ASCII bytes. The trace shows only 40 characters, so the long case stays readable.
TEST(DeviceAddressTest, RefusesWhatIsNoDeviceURI) {
  for (const std::string& uri : {std::string(), std::string("no scheme at all"), "lpd://" + std::string(1100, 'a'),
                                std::string("lpd://h\xc3\xa9te/q")}) {
    SCOPED_TRACE(uri.substr(0, 40));
    EXPECT_FALSE(SplitDeviceURI(uri));
  }
}

TEST(DeviceAddressTest, ResolvesLoopbackNamesAndNothingEmpty) {
  EXPECT_EQ(FirstIPv4Address("127.0.0.7"), "127.0.0.7");
  EXPECT_EQ(FirstIPv4Address("localhost"), "127.0.0.1");
  EXPECT_FALSE(FirstIPv4Address(""));
  EXPECT_TRUE(OfficialHostName("localhost"));
  EXPECT_FALSE(OfficialHostName(""));
}

TEST(DeviceAddressTest, DottedQuadCheck) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // The rules shown: exactly four parts; each part from 0 to 255; leading zeros allowed; no
  // trailing characters, leading space or sign; a part too long for any integer is refused too.
  for (const Case& c : {Case{"10.0.0.25", true}, Case{"0.0.0.0", true}, Case{"255.255.255.255", true},
                        Case{"10.0.0.25.7", false}, Case{"1.2.3.4.5", false}, Case{"10.0.0.25x", false}, Case{"010.000.000.001", true}, Case{"10.0.0.256", false},
                        Case{"192.168.1.300", false}, Case{"10.0.0", false}, Case{"10..0.1", false},
                        Case{"", false}, Case{" 10.0.0.1", false}, Case{"+1.2.3.4", false},
                        Case{"99999999999.1.1.1", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsDottedQuad(c.text), c.accepted);
  }
}

// Builds a raw key-down event carrying one character code, the form the address filter reads.
pf::EventPtr RawKey(char code) {
  auto event = std::make_unique<pf::Event>(pf::kEventClassKeyboard, pf::kEventRawKeyDown);
  event->Set(pf::kEventParamKeyMacCharCodes, pf::typeChar, code);
  return event;
}

// Builds a command-process event whose direct object holds the given command ID.
pf::EventPtr Command(std::uint32_t id) {
  auto event = std::make_unique<pf::Event>(pf::kEventClassCommand, pf::kEventCommandProcess);
  pf::HICommand command;
  command.commandID = id;
  event->Set(pf::kEventParamDirectObject, pf::typeHICommand, command);
  return event;
}

// eventNotHandledErr means the filter lets the event pass on to the field; noErr means the filter
// consumed it. Letters, punctuation, tab and return are consumed. Paste is consumed as well, so
// nothing reaches the field that way, while OK passes on.
TEST(DeviceAddressTest, AddressFieldTakesDigitsDotsAndEditingKeysOnly) {
  for (const char code : {'0', '9', '.', kBackspaceKey, kLeftArrowKey, kRightArrowKey, kForwardDeleteKey})
    EXPECT_EQ(FilterAddressFieldEvent(RawKey(code).get()), pf::eventNotHandledErr) << int(code);
  for (const char code : {'a', 'Z', ' ', ':', '/', '\t', '\r', '-'})
    EXPECT_EQ(FilterAddressFieldEvent(RawKey(code).get()), pf::noErr) << int(code);
  EXPECT_EQ(FilterAddressFieldEvent(Command(pf::kHICommandPaste).get()), pf::noErr);
  EXPECT_EQ(FilterAddressFieldEvent(Command(pf::kHICommandOK).get()), pf::eventNotHandledErr);
}

}  // namespace
}  // namespace vantorel
