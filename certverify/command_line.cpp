/*
 * Reads certverify's positional arguments and derives the host and port to probe from the URI and
 * the optional port argument.
 */
#include "certverify/command_line.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "certverify/printer_uri.h"

namespace certverify {

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine commandLine;
  // Arguments after the third are ignored; a missing argument keeps its default.
  if (argc > 1 && argv[1] != nullptr) commandLine.modeFlags = ReadDecimalArgument(argv[1]);
  if (argc > 2 && argv[2] != nullptr) commandLine.uri = argv[2];
  if (argc > 3 && argv[3] != nullptr) commandLine.portText = argv[3];
  return commandLine;
}

std::int32_t ReadDecimalArgument(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Clamped at each digit so the value stays within int32 range: "99999999999" gives 2147483647,
    // and with a minus sign -2147483647.
    value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), kLimit);
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

PrinterEndpoint EndpointOf(const CommandLine& commandLine) {
  std::string scheme, userPart, resource;
  PrinterEndpoint endpoint;
  std::int32_t port = 0;
  SplitPrinterURI(commandLine.uri.value_or("").c_str(), &scheme, &userPart, &endpoint.host, &port, &resource);
  if (commandLine.portText) port = ReadDecimalArgument(*commandLine.portText);
  // Keeps the low 16 bits: a port argument of -1 gives 65535, and 70000 gives 4464.
  endpoint.port = static_cast<std::uint16_t>(static_cast<std::uint32_t>(port) & 0xFFFFu);
  return endpoint;
}

}  // namespace certverify
