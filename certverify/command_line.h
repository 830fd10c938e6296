#pragma once
// certverify mode-flags URI [port]
#include <cstdint>
#include <optional>
#include <string>

namespace certverify {

// Mode flag bits (first argument, decimal). Other bits have no effect.
inline constexpr int kModeDialogs = 0x1;   // windowed: alert or certificate trust panel
inline constexpr int kModeMessages = 0x2;  // the trust message as an "ERROR: " line
inline constexpr int kModeDebug = 0x4;     // debug lines on standard error

struct CommandLine {
  int modeFlags = 0;
  std::optional<std::string> uri;       // the printer's device URI; the check needs it
  std::optional<std::string> portText;  // replaces the URI's port when present (empty text: port 0)

  static CommandLine Parse(int argc, const char* const* argv);
  bool wants(int modeBit) const { return (modeFlags & modeBit) != 0; }
};

// Reads a decimal number the lenient way command-line numbers are read: leading blanks and a
// sign allowed, reading stops at the first non-digit, no digits give 0, values saturate.
std::int32_t ReadDecimalArgument(const std::string& text);

struct PrinterEndpoint {
  std::string host;
  std::uint16_t port = 0;  // the low 16 bits of the URI's (or the argument's) port
};

// Host and port of the command line's URI, the port replaced by the port argument when present.
PrinterEndpoint EndpointOf(const CommandLine& commandLine);

}  // namespace certverify
