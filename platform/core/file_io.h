#pragma once
// Whole-file reading and atomic replacement, with errno-style error codes so callers
// can tell a missing file from an unreadable one.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace pf {

// Larger files are refused (std::errc::file_too_large): nothing we read needs more.
inline constexpr std::size_t kMaxReadFileBytes = 64 * 1024 * 1024;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code& error);

// Writes `bytes` to a temporary file beside `path` (created with `mode`), flushes it to disk
// and renames it over `path`, so readers see either the old or the new content, never a mix.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                         std::error_code& error);

}  // namespace pf
