#pragma once
// The Quartz filter that carries the colour adjustment: the bundle's "template.qfilter" with the
// queue's name and the correction numbers filled in, written to the user's Library/Filters
// folder as <queue>.qfilter; the print settings name it by its file URL.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/bundle/bundle.h"

namespace vantorel::color {

struct QuartzFilterInput {
  std::string name;  // the print queue identifier
  std::int32_t hue = 0, saturation = 0, brightness = 0, tint = 0;
};

// ColorSync versions above this one read a seventh correction number. The platform has no
// ColorSync to ask: the deployment configuration's "colorsync-version" says which version the
// filters are for, a current one by default.
inline constexpr std::uint32_t kSeventhCorrectionAfter = 0x430;
inline constexpr std::uint32_t kDefaultColorSyncVersion = 0x450;
inline constexpr char kColorSyncVersionKey[] = "colorsync-version";
std::uint32_t ConfiguredColorSyncVersion();

// Writes the filter to `home`/Library/Filters (made when missing) and returns its file URL text;
// none when the template is missing or malformed, the folders cannot be made, the queue name
// cannot name a file in that folder, or the file cannot be written.
std::optional<std::string> CreateMyQuartzFilter(const pf::Bundle* bundle, const QuartzFilterInput& input,
                                                const std::filesystem::path& home,
                                                std::uint32_t colorsync_version = ConfiguredColorSyncVersion());

// A local path as a file URL, each byte outside the unreserved set and "/" percent-encoded.
std::string FileURLText(const std::filesystem::path& path);

}  // namespace vantorel::color
