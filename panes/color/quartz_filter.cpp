/*
 * Builds a per-queue Quartz filter from the bundle's template property list. It descends
 * FilterData, ColorSettings and DocumentColorSettings, sets the filter's Name and a
 * CustomCorrection array from the adjustment, writes the list under home/Library/Filters and
 * returns the file's URL text. ConfiguredColorSyncVersion supplies the default version argument,
 * which decides whether the array gets a seventh number. Every failed step returns nothing, never
 * a partial result.
 */
#include "panes/color/quartz_filter.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/core/config.h"
#include "platform/core/file_io.h"
#include "platform/core/property_list.h"

namespace vantorel::color {
namespace {

// Null when the key is missing or its value is not a dictionary, so the caller's chain of lookups
// stops at the first gap.
pf::Dictionary* Child(pf::Dictionary& dictionary, const char* key) {
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : std::get_if<pf::Dictionary>(&found->second.v);
}

// A queue name names one file in the filter folder, never another folder.
bool NamesAFile(const std::string& name) {
  // For example "Office/2" or ".." is refused, while "Office 2" is accepted.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

std::uint32_t ConfiguredColorSyncVersion() {
  const std::optional<std::string> text = pf::DeploymentConfig().Get(kColorSyncVersionKey);
  if (!text || text->empty()) return kDefaultColorSyncVersion;
  char* end = nullptr;
  errno = 0;
  // Base 0 accepts decimal, 0x hex and leading-zero octal, so "16" and "0x10" give the same
  // version; a range error, trailing characters, a value above 32 bits or text starting with '-'
  // falls back to the default.
  const unsigned long version = std::strtoul(text->c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || version > 0xFFFFFFFFul || text->front() == '-') return kDefaultColorSyncVersion;
  return static_cast<std::uint32_t>(version);
}

std::string FileURLText(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

std::optional<std::string> CreateMyQuartzFilter(const pf::Bundle* bundle, const QuartzFilterInput& input,
                                                const std::filesystem::path& home, std::uint32_t colorsync_version) {
  if (!bundle || home.empty() || !NamesAFile(input.name)) return std::nullopt;
  const std::optional<std::filesystem::path> template_path = bundle->ResourcePath("template", "qfilter");
  if (!template_path) return std::nullopt;
  std::string error;
  std::optional<pf::Value> filter = pf::ReadPropertyListFile(*template_path, &error);
  pf::Dictionary* root = filter ? std::get_if<pf::Dictionary>(&filter->v) : nullptr;
  if (!root) return std::nullopt;
  pf::Dictionary* data = Child(*root, "FilterData");
  pf::Dictionary* color = data ? Child(*data, "ColorSettings") : nullptr;
  pf::Dictionary* document = color ? Child(*color, "DocumentColorSettings") : nullptr;
  if (!document) return std::nullopt;

  (*root)["Name"] = pf::Value(input.name);
  // The order is brightness three times, then tint, hue and saturation. For example, hue 10,
  // saturation -5, brightness 3 and tint 0 give {3,3,3,0,10,-5}, and the default version, being
  // above kSeventhCorrectionAfter, appends a trailing 0.
  pf::Array correction = {input.brightness, input.brightness, input.brightness, input.tint, input.hue,
                          input.saturation};
  if (colorsync_version > kSeventhCorrectionAfter) correction.emplace_back(0);
  (*document)["CustomCorrection"] = pf::Value(std::move(correction));

  const std::filesystem::path filters = home / "Library" / "Filters";
  // The user's Library folder, made when this system has none yet; existing folders are used
  // as they are.
  std::error_code failed;
  // Uses the error_code overloads, so nothing throws; is_directory also refuses a path that exists
  // as a plain file.
  std::filesystem::create_directories(filters, failed);
  if (failed || !std::filesystem::is_directory(filters, failed)) return std::nullopt;
  const std::filesystem::path file = filters / (input.name + ".qfilter");
  // Passes owner read and write permission only.
  if (!pf::WriteFileAtomically(file, pf::SerializePropertyListXML(*filter), S_IRUSR | S_IWUSR, failed))
    return std::nullopt;
  return FileURLText(file);
}

}  // namespace vantorel::color
