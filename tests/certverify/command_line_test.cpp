/*
 * Checks that CommandLine::Parse reads the mode flags, the URI and the port text from argv. It
 * also checks that ReadDecimalArgument reads numbers leniently and that EndpointOf picks the host
 * and the port, with an explicit port argument taking precedence.
 */
#include <gtest/gtest.h>

#include "certverify/command_line.h"

namespace certverify {
namespace {

// Prepends a program name, because Parse treats argv[0] as the program and reads the arguments
// after it.
CommandLine Parsed(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv = {"certverify"};
  argv.insert(argv.end(), arguments);
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsModeURIAndPort) {
  const CommandLine full = Parsed({"6", "ipp://10.0.0.5/ipp", "443"});
  EXPECT_EQ(full.modeFlags, 6);
  EXPECT_TRUE(full.wants(kModeMessages));
  EXPECT_TRUE(full.wants(kModeDebug));
  EXPECT_FALSE(full.wants(kModeDialogs));
  EXPECT_EQ(full.uri, "ipp://10.0.0.5/ipp");
  EXPECT_EQ(full.portText, "443");

  const CommandLine modeOnly = Parsed({"1"});
  EXPECT_FALSE(modeOnly.uri.has_value());
  EXPECT_FALSE(Parsed({}).uri.has_value());
  // A mode that is not a number reads as 0.
  EXPECT_EQ(Parsed({"eight", "x"}).modeFlags, 0);
}

TEST(CommandLine, ReadsDecimalArgumentsLeniently) {
  EXPECT_EQ(ReadDecimalArgument("443"), 443);
  EXPECT_EQ(ReadDecimalArgument(""), 0);
  EXPECT_EQ(ReadDecimalArgument("  12ab"), 12);
  EXPECT_EQ(ReadDecimalArgument("-1"), -1);
  EXPECT_EQ(ReadDecimalArgument("x9"), 0);
  // An overflowing number saturates at the largest int value.
  EXPECT_EQ(ReadDecimalArgument("99999999999999999999"), 2147483647);
}

TEST(CommandLine, PortArgumentReplacesTheURIsPort) {
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* host;
    std::uint16_t port;
  };
  // Without a port, ipp gives 631 and socket gives 9100. A port argument always wins, so an empty
  // one gives 0 and 70000 wraps to 16 bits (70000 - 65536 = 4464).
  const Case cases[] = {
      {{"1", "ipp://10.0.0.5/ipp"}, "10.0.0.5", 631},
      {{"1", "ipp://10.0.0.5/ipp", "443"}, "10.0.0.5", 443},
      {{"1", "ipp://10.0.0.5:8631/ipp", ""}, "10.0.0.5", 0},  // the pane's empty port field
      {{"1", "ipp://10.0.0.5/ipp", "70000"}, "10.0.0.5", 70000 & 0xFFFF},
      {{"1", "socket://printer.local"}, "printer.local", 9100},
  };
  for (const Case& expected : cases) {
    const PrinterEndpoint endpoint = EndpointOf(Parsed(expected.arguments));
    EXPECT_EQ(endpoint.host, expected.host);
    EXPECT_EQ(endpoint.port, expected.port);
  }
}

}  // namespace
}  // namespace certverify
