/*
 * Table-driven checks of SplitPrinterURI. The function splits a device URI or a bare host into
 * scheme, user part, host, port and resource. The tests cover default ports per scheme, the bare
 * "//" form, schemes without "//", bare hosts, length limits, port clamping, and calls with a
 * missing argument. Each call writes into caller-owned strings and an int32 port, and the outputs
 * are checked field by field.
 */
#include <gtest/gtest.h>

#include <string>

#include "certverify/printer_uri.h"

namespace certverify {
namespace {

// One expected split. The fields are the input and the five values SplitPrinterURI should write
// for it.
struct SplitCase {
  const char* uri;
  const char* scheme;
  const char* userPart;
  const char* host;
  std::int32_t port;
  const char* resource;
};

TEST(SplitPrinterURI, SplitsDeviceURIsAndBareHosts) {
  // Read from the rows: the scheme is kept as written, but its default port ignores case ("HTTPS"
  // gives 443). "lpd" gets port 0. A ":" with no digits after it gives port 0. After the digits,
  // the rest becomes the resource, as "631abc" gives port 631 and resource "abc".
  const SplitCase cases[] = {
      // scheme://host/path, port from the scheme
      {"ipp://192.168.1.20/ipp/print", "ipp", "", "192.168.1.20", 631, "/ipp/print"},
      {"https://admin@printer.example:8443", "https", "admin", "printer.example", 8443, "/"},
      {"socket://10.0.0.7", "socket", "", "10.0.0.7", 9100, "/"},
      {"lpd://10.0.0.7/queue", "lpd", "", "10.0.0.7", 0, "/queue"},
      {"http://printer/", "http", "", "printer", 80, "/"},
      {"HTTPS://printer", "HTTPS", "", "printer", 443, "/"},
      {"ipp://printer:/x", "ipp", "", "printer", 0, "/x"},
      {"ipp://printer:631abc", "ipp", "", "printer", 631, "abc"},
      {"ipp:///printer", "ipp", "", "printer", 631, "/"},
      {"ipp://user@", "ipp", "user", "", 631, "/"},
      {"ipp://host/a@b", "ipp", "", "host", 631, "/a@b"},
      // "//" alone means ipp
      {"//10.1.2.3/ipp", "ipp", "", "10.1.2.3", 631, "/ipp"},
      {"//10.1.2.3:8631", "ipp", "", "10.1.2.3", 8631, "/"},
      // a scheme without "//": everything is the resource
      {"ipp:queue", "ipp", "", "", 0, "queue"},
      // bare hosts: http, port 631 unless a number follows the ":"
      {"192.168.1.20:9100/lp", "http", "", "192.168.1.20", 9100, "/lp"},
      {"192.168.1.20", "http", "", "192.168.1.20", 631, ""},
      {"printer.local/ipp", "http", "", "printer.local", 631, "/ipp"},
      {"printer.local/ipp:8000", "http", "", "printer.local", 8000, "/ipp"},
      {"printer.local:abc", "http", "", "printer.local", 631, ""},
      {"printer.local:80x/y", "http", "", "printer.local", 80, ""},
      {"localhost", "http", "", "localhost", 631, ""},
      {"ipp:", "http", "", "ipp", 631, ""},
      {"", "http", "", "", 631, ""},
  };
  for (const SplitCase& expected : cases) {
    SCOPED_TRACE(expected.uri);
    // Every output starts as "x" or -1, so each row also proves that every field is overwritten,
    // including with an empty string.
    std::string scheme = "x", userPart = "x", host = "x", resource = "x";
    std::int32_t port = -1;
    SplitPrinterURI(expected.uri, &scheme, &userPart, &host, &port, &resource);
    EXPECT_EQ(scheme, expected.scheme);
    EXPECT_EQ(userPart, expected.userPart);
    EXPECT_EQ(host, expected.host);
    EXPECT_EQ(port, expected.port);
    EXPECT_EQ(resource, expected.resource);
  }
}

TEST(SplitPrinterURI, CutsLongPartsAndOverlongPorts) {
  const std::string longScheme(40, 's');
  const std::string longHost(1500, 'h');
  std::string scheme, userPart, host, resource;
  std::int32_t port = 0;

  // The 40-character scheme is cut to kMaxSchemeLength characters. The cut scheme has no default
  // port, so the port is 0.
  SplitPrinterURI((longScheme + "://" + "host").c_str(), &scheme, &userPart, &host, &port, &resource);
  EXPECT_EQ(scheme, std::string(kMaxSchemeLength, 's'));
  EXPECT_EQ(port, 0);

  // The URI itself is read up to 1023 characters: "ipp://" and 1017 of the host.
  SplitPrinterURI(("ipp://" + longHost + "/x").c_str(), &scheme, &userPart, &host, &port, &resource);
  // 1023 - 6 = 1017 host characters fit. The "/x" after them falls past the cut, so the resource
  // becomes "/".
  EXPECT_EQ(host, std::string(kMaxURILength - 6, 'h'));
  EXPECT_EQ(resource, "/");

  SplitPrinterURI("ipp://printer:99999999999999/", &scheme, &userPart, &host, &port, &resource);
  // Ports too large for int32 are clamped to 2147483647 instead of wrapping.
  EXPECT_EQ(port, 2147483647);
}

TEST(SplitPrinterURI, DoesNothingWhenAnArgumentIsMissing) {
  // Sentinel values: if any call below wrote its outputs, "kept" or 7 would change.
  std::string scheme = "kept", userPart, host, resource;
  std::int32_t port = 7;
  // A null URI, a null host or a null port each make the call return without writing anything.
  SplitPrinterURI(nullptr, &scheme, &userPart, &host, &port, &resource);
  SplitPrinterURI("ipp://printer/", &scheme, &userPart, nullptr, &port, &resource);
  SplitPrinterURI("ipp://printer/", &scheme, &userPart, &host, nullptr, &resource);
  EXPECT_EQ(scheme, "kept");
  EXPECT_EQ(port, 7);
}

}  // namespace
}  // namespace certverify
