// The device's network address as the Document Control and Tandem Print panes need it: the
// device URI split into its parts, the host's first IPv4 address or official name, the dotted
// quad check of an address the user typed, and the key rule of an address field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/events.h"

namespace vantorel {

// Longest device URI the panes read; a longer one is treated as no URI at all.
inline constexpr std::size_t kDeviceURIMaxLength = 1023;

struct DeviceURIParts {
  std::string scheme;  // as written; compare without case
  std::string user;
  std::string host;
  int port = 0;
  std::string resource;
};

// Splits a device URI with CUPS; nullopt when it is longer than kDeviceURIMaxLength, not ASCII or
// not a URI CUPS can split.
std::optional<DeviceURIParts> SplitDeviceURI(std::string_view uri);

// The first IPv4 address of `host` as "%u.%u.%u.%u"; nullopt when the name is empty or does not
// resolve. A dotted quad resolves to itself without a lookup.
std::optional<std::string> FirstIPv4Address(const std::string& host);

// The host's official (canonical) name; nullopt when the name is empty or does not resolve.
std::optional<std::string> OfficialHostName(const std::string& host);

// True when `text` is exactly four unsigned decimal numbers separated by dots, each at most 255
// ("10.0.0.25" yes; "10.0.0.256", "10.0.0" and "1.2.3.4.5" no). Only digits count as a number.
// Anything after the fourth number is refused: a stored address must resolve as typed.
bool IsDottedQuad(std::string_view text);

// Address fields take digits, "." and the editing keys; every other character is dropped.
bool AddressFieldAcceptsKey(char char_code);

// The handler result for an address field: noErr (drop) for a refused key and for paste,
// eventNotHandledErr (let it through) for accepted keys and every other command.
pf::OSStatus FilterAddressFieldEvent(pf::EventRef event);

}  // namespace vantorel
