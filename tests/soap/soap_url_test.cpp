// The device's service URL is built from the typed address (built only, never connected).
#include <gtest/gtest.h>

#include "device/soap_url.h"

namespace {

TEST(SoapServiceUrl, BuildsFromTheTypedAddress) {
  struct Case {
    const char* address;
    const char* url;  // nullptr: no URL can be made
  };
  const Case cases[] = {
      {"10.1.2.3", "http://10.1.2.3:80/vantorel-mfp-srv"},
      {"http://10.1.2.3", "http://10.1.2.3:80/vantorel-mfp-srv"},
      {"https://printer.example", "https://printer.example:80/vantorel-mfp-srv"},
      {"printer.example", "http://printer.example:80/vantorel-mfp-srv"},
      // The port is appended whatever the address holds, so an address with a port is no URL.
      {"10.1.2.3:8080", nullptr},
      // Only the exact lower-case "http" counts as a scheme.
      {"HTTP://10.1.2.3", "http://HTTP://10.1.2.3:80/vantorel-mfp-srv"},
      {"10.1.2.3 x", nullptr},
      {"10.1.2.\xc3\xa9", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto url = device::SoapServiceUrl(c.address);
    if (c.url == nullptr) {
      EXPECT_FALSE(url) << c.address << " gave " << url.value_or("");
    } else {
      EXPECT_EQ(url.value_or("(none)"), c.url) << c.address;
    }
  }
}

}  // namespace
