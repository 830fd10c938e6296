#pragma once
// Splits a printer's device URI (or a bare "host[:port][/path]" text) into its parts.
#include <cstddef>
#include <cstdint>
#include <string>

namespace certverify {

// Longest part kept; longer parts are cut. The URI itself is read up to kMaxURILength too.
inline constexpr std::size_t kMaxURILength = 1023;
inline constexpr std::size_t kMaxSchemeLength = 31;
inline constexpr std::size_t kMaxURIPartLength = 1023;

// Does nothing when any argument is null. Texts without a scheme are taken as a host
// ("http", port 631); "//host" means "ipp"; a missing port follows from the scheme.
void SplitPrinterURI(const char* uri, std::string* scheme, std::string* userPart, std::string* host,
                     std::int32_t* port, std::string* resource);

}  // namespace certverify
