#pragma once
// The SOAP request documents are bundle resources sent byte for byte as they are stored.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace device {

inline constexpr std::size_t kMaxRequestDocumentBytes = 8192;

// The whole document when it can be opened and holds at most 8192 bytes; otherwise nullopt,
// and the request then goes without a body.
std::optional<std::string> ReadRequestDocument(const std::filesystem::path& path);

}  // namespace device
